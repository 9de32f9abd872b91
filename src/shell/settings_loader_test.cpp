/*
 * Runs EUROV() against settings tables prepared on the test drive and checks the memory variables
 * it leaves behind. Tests shape the record with setSettings, or the table file itself by copying,
 * erasing or overwriting it, then call EUROV and read the outcome through memvars(). Several of
 * them store the rate 16, copy the table to mwstdat_orig.dbf and only then change or remove the
 * table, so that the rate read afterwards tells which of the two files was used. Others check what
 * a load must leave alone, such as the selected work area and a table open in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "print/print.h"
#include "rt/console/console.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/code_word.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using rt::memvars;

class SettingsLoader : public testing::ShellTest {};

// One value of the field dmeu together with the texts EUROV must leave in the four variables named
// like the other members.
struct Currency {
  const char* dmeu;
  const char* b_g;
  const char* b_gh;
  const char* w_g;
  const char* b_b_g;
};

TEST_F(SettingsLoader, LeadingCurrencyNamesTheMoneyFields) {
  // A blank dmeu gives the same names as "E", so a record that was not filled in counts as the
  // euro case; "D" swaps the two amount names.
  for (const Currency& c : {Currency{"D", "betrag", "betrageu", "DM ", "bez_betrag"},
                            Currency{"E", "betrageu", "betrag", "EUR", "bez_betreu"},
                            Currency{" ", "betrageu", "betrag", "EUR", "bez_betreu"}}) {
    setSettings({{"dmeu", c.dmeu}});
    EUROV();
    EXPECT_EQ(memvars().text("b_g"), c.b_g) << c.dmeu;
    EXPECT_EQ(memvars().text("b_gh"), c.b_gh) << c.dmeu;
    EXPECT_EQ(memvars().text("w_g"), c.w_g) << c.dmeu;
    EXPECT_EQ(memvars().text("b_b_g"), c.b_b_g) << c.dmeu;
    EXPECT_EQ(memvars().text("r_b_1h"), std::string(c.dmeu) == "D" ? "rechbtr1eu" : "rechbetr1") << c.dmeu;
  }
}

TEST_F(SettingsLoader, FillsTheValuesFromTheRecord) {
  setSettings({{"kto1", "W"},
               {"kto2", "B"},
               {"kto3", "GR+"},
               {"kto4", "N"},
               {"kto5", "W"},
               {"kto6", "B"},
               {"f08", "12 06"},
               {"f10", "LPTA"},
               {"f11", "EP"},
               {"loc_or_net", "N"},
               {"system", "07"},
               {"datver", "M:\\QIRA\\"},
               {"qzver", "T:\\QIRA\\BA\\"},
               {"pubauf", "  4711"},
               {"schl_voll", 19.0},
               {"dmeu", "E"},
               {"zcodewort1", VerKey("SARG       ")},
               {"zcodewortp", VerKey("PRUEF      ")}});
  EUROV();
  // The six colour fields become pairs around two empty places: kto1/kto2 gives W/B, kto3/kto4
  // gives GR+/N, then come the commas, and kto5/kto6 gives W/B again.
  EXPECT_EQ(memvars().text("cFarbe"), "W/B,GR+/N,,,W/B");
  // "12 06" in f08 holds two numbers: the first goes to nPpZ, the second to nPpS without its
  // leading zero.
  EXPECT_EQ(memvars().number("nPpZ"), 12);
  EXPECT_EQ(memvars().number("nPpS"), 6);
  EXPECT_EQ(memvars().text("cLPT"), "LPTA");
  EXPECT_EQ(memvars().text("cDrucker"), "EP");
  EXPECT_EQ(memvars().text("cSystem"), "1") << "network work is always system 1";
  EXPECT_EQ(memvars().text("cDatver"), "M:\\QIRA\\");
  EXPECT_EQ(memvars().text("cQZver"), "T:\\QIRA\\BA\\");
  EXPECT_EQ(memvars().text("cPubAuf"), "  4711");
  EXPECT_EQ(memvars().number("zschl_voll"), 19);
  // The record holds the word scrambled by VerKey; the variable has it in clear text at the full
  // width of eleven characters.
  EXPECT_EQ(memvars().text("cCodewort1"), "SARG       ");
  EXPECT_EQ(memvars().text("cCodewortp"), "PRUEF      ");
  // No zcodeworts was given, and the variable still exists, as eleven blanks.
  EXPECT_EQ(memvars().text("cCodeworts"), std::string(11, ' '));
  EXPECT_EQ(memvars().text("cLPTSCR"), "S");
  EXPECT_EQ(memvars().number("nPoffX"), 100);
  EXPECT_EQ(rt::db::findArea("MWSTDAT"), nullptr) << "the settings table is open only inside the loader";
  // The end of the line matches the stored dmeu "E" and mode "N". substr throws when the line is
  // shorter than 76 bytes, so a missing mark fails the test too.
  EXPECT_EQ(rt::console::testing::screenLine(rt::console::console().screen(), 1).substr(76), "E/N");
}

TEST_F(SettingsLoader, PutsThePrinterPositionBackToTheTopLeft) {
  print::setPrintTarget("C:\\QIRA\\DRUCK.TXT");
  // Moves the print position away from 0, 0; without it the two checks below would hold even if
  // EUROV did nothing.
  print::linePrinter().print(5, 10, "x");
  EUROV();
  EXPECT_EQ(print::linePrinter().row(), 0);
  EXPECT_EQ(print::linePrinter().column(), 0);
  // The printer and its target are reached through free functions, not through the fixture, so
  // they are closed and reset here rather than left to the next test.
  print::linePrinter().close();
  print::setPrintTarget("");
}

TEST_F(SettingsLoader, OddPrinterFieldsAndModesKeepTheirDefaults) {
  struct Case {
    const char* loc_or_net;
    const char* f10;
    const char* f11;
    const char* f08;
    const char* system;
    const char* lpt;
    const char* printer;
    double ppz;
  };
  // In the first case COM1 and LQ are not accepted and give LPT1 and HP, and a blank f08 counts as
  // 0. In the second, "1x 2 " is read up to the first character that is no digit, giving 1, and
  // the lower-case "n" is not network work, so system stays "07". The third shows accepted values
  // passing through.
  for (const Case& c : {Case{"L", "COM1", "LQ", "     ", "07", "LPT1", "HP", 0},
                        Case{"n", "    ", "  ", "1x 2 ", "07", "LPT1", "HP", 1},
                        Case{"T", "LPT2", "EP", "08 10", "07", "LPT2", "EP", 8}}) {
    setSettings({{"loc_or_net", c.loc_or_net}, {"f10", c.f10}, {"f11", c.f11}, {"f08", c.f08}, {"system", c.system}});
    EUROV();
    EXPECT_EQ(memvars().text("cLPT"), c.lpt) << c.f10;
    EXPECT_EQ(memvars().text("cDrucker"), c.printer) << c.f11;
    EXPECT_EQ(memvars().number("nPpZ"), c.ppz) << c.f08;
    EXPECT_EQ(memvars().text("cSystem"), c.system) << c.loc_or_net;
  }
}

TEST_F(SettingsLoader, LeavesTheTableOfTheCurrentWorkAreaOpen) {
  rt::db::select(1);
  // A table that has nothing to do with the settings stands in the current area; EUROV must open
  // its own elsewhere and come back to area 1.
  EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\best"));
  EUROV();
  EXPECT_EQ(rt::db::selected(), 1);
  EXPECT_TRUE(rt::db::current().isOpen());
  EXPECT_EQ(rt::db::findArea("MWSTDAT"), nullptr);
}

TEST_F(SettingsLoader, ASettingsTableLeftOpenIsReadWhereItStandsAndKeepsTodaysValues) {
  setSettings({{"schl_voll", 16.0}});
  ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", "C:\\QIRA\\mwstdat_orig.dbf"));
  setSettings({{"schl_voll", 19.0}});
  // The settings table is open in an area that is not the current one and stands on its last
  // record. The backup holds 16 and the table 19, so reading 19 shows that the backup was not
  // fetched, and area 9 must still be open afterwards.
  rt::db::select(9);
  ASSERT_TRUE(rt::db::current().use("C:\\QIRA\\mwstdat"));
  rt::db::current().goBottom();
  rt::db::select(1);
  EUROV();
  EXPECT_EQ(memvars().number("zschl_voll"), 19);
  EXPECT_EQ(rt::db::selected(), 1);
  EXPECT_TRUE(rt::db::area(9).isOpen());
}

TEST_F(SettingsLoader, MissingSettingsTableComesBackFromItsBackup) {
  setSettings({{"schl_voll", 16.0}});
  ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", "C:\\QIRA\\mwstdat_orig.dbf"));
  setSettings({{"schl_voll", 19.0}});
  ASSERT_EQ(rt::os::eraseFile("C:\\QIRA\\MWSTDAT.DBF"), 0);
  EUROV();
  // Only the backup holds 16. The next check shows that the table is also put back on the drive,
  // not just read from the backup.
  EXPECT_EQ(memvars().number("zschl_voll"), 16);
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\MWSTDAT.DBF"));
}

TEST_F(SettingsLoader, DamagedSettingsTableComesBackFromItsBackup) {
  ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", "C:\\QIRA\\mwstdat_orig.dbf"));
  // Six bytes are too short for a table header, so the file exists but cannot be opened as a
  // table.
  root_.write("C/QIRA/MWSTDAT.DBF", "kaputt");
  EUROV();
  EXPECT_EQ(memvars().text("cLon"), "L");
}

// A table that lacks a field the loader reads, or holds it with another type
// or width, would end the start in a fault.
TEST_F(SettingsLoader, ATableWithoutAFieldItReadsOrWithAnotherInItsPlaceComesBackFromItsBackup) {
  const struct Case {
    const char* field;
    // Without a value the field is left out of the table; otherwise this one takes its place.
    std::optional<rt::db::FieldSpec> instead;
  } cases[] = {{"schl_voll", std::nullopt},
               {"datver", rt::db::FieldSpec{"DATVER", 'N', 10, 0}},
               {"loc_or_net", rt::db::FieldSpec{"LOC_OR_NET", 'C', 9, 0}},
               {"schl_voll", rt::db::FieldSpec{"SCHL_VOLL", 'C', 5, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    setSettings({{"schl_voll", 16.0}});
    ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", "C:\\QIRA\\mwstdat_orig.dbf"));
    // The altered table is written under another name and then renamed over MWSTDAT.DBF, so the
    // table being read is not the one being written.
    reshapeSettings("C:\\QIRA\\KNAPP", [&c](const rt::db::FieldSpec& field) {
      return rt::lower(field.name) == c.field ? c.instead : std::optional(field);
    });
    std::filesystem::rename(rt::os::hostPath("C:\\QIRA\\KNAPP.DBF"), rt::os::hostPath("C:\\QIRA\\MWSTDAT.DBF"));
    EXPECT_NO_THROW(EUROV());
    EXPECT_EQ(memvars().number("zschl_voll"), 16);
    // The backup was copied before the reshaping, so the directory comes from there even in the
    // case where DATVER was turned into a number.
    EXPECT_EQ(memvars().text("cDatver"), "C:\\QIRA\\");
    rt::db::closeAll();
  }
}

TEST_F(SettingsLoader, WithoutTableAndBackupTheFaultTravelsOn) {
  ASSERT_EQ(rt::os::eraseFile("C:\\QIRA\\MWSTDAT.DBF"), 0);
  // With nothing left to restore from, EUROV passes the error on to its caller instead of going on
  // with default values.
  EXPECT_THROW(EUROV(), rt::Error);
}

}  // namespace
}  // namespace shell
