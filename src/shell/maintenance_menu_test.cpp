/*
 * Tests menu 7 and the choice of the workstation against a temporary installation. As in the other
 * menu tests, keys are queued first and the menu is called last. Named routines are replaced by
 * recorders, while the backup and the configuration really run and are judged by the files and
 * settings fields they leave. Tests that read a screen in mid-run let the script run out on
 * purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "rt/console/console.h"
#include "rt/core/memvars.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"
#include "shell/code_word.h"
#include "shell/firm.h"
#include "shell/head_office.h"
#include "shell/menus.h"
#include "shell/shell_testing.h"
#include "shell/workstations.h"

namespace shell {
namespace {

namespace key = rt::console::key;
using Calls = std::vector<std::string>;

class MaintenanceMenu : public testing::ShellTest {
 protected:
  MaintenanceMenu() { record({"ZumAbholen", "VorVertrag_wird_Vertrag", "TTPRO5CS"}); }
};

TEST_F(MaintenanceMenu, RunsItsItemsAndTheFillersDoNothing) {
  // A blank code word leaves the distribution open: item 3 runs at once and the next key is again
  // a menu key.
  setSettings({{"zcodewort7", " "}});
  keys().type("34ag").hesitate().press(key::Enter);            // the full download declined
  keys().press(key::Down, 4).press(key::Enter);                // line 5, a filler
  keys().press(key::End).press(key::Up, 3).press(key::Enter);  // line 10
  rt::console::setFunctionKey(10, "!     ");
  keys().press(key::f(10));
  BEMENUF();
  EXPECT_EQ(calls(), (Calls{"ZumAbholen(3)", "VorVertrag_wird_Vertrag(4)", "TTPRO5CS(9)"}));
  EXPECT_EQ(rt::memvars().text("prog"), "!");
}

TEST_F(MaintenanceMenu, TheDistributionWaitsForItsCodeWord) {
  // The word is padded to eleven characters before it is encoded, as the comparison with the typed
  // word expects.
  setSettings({{"zcodewort7", VerKey("VERTEIL    ")}});
  keys().type("3").type("FALSCH").press(key::Enter);
  keys().type("3").type("VERTEIL").press(key::Enter);
  keys().press(key::Esc);
  BEMENUF();
  EXPECT_EQ(calls(), (Calls{"ZumAbholen(3)"}));
}

TEST_F(MaintenanceMenu, BackdropWithoutTheCurrencyLineAndTheModeOfThisRun) {
  setSettings({{"loc_or_net", "O"}});
  // No key is queued, so the menu is left by the exception and its drawing stays to be read.
  EXPECT_THROW(BEMENUF(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(lines[14].substr(0, 37), "      7  Programm/Datenpflege        ");
  EXPECT_EQ(lines[19].substr(0, 37), std::string(37, ' '));
  EXPECT_EQ(lines[5].substr(40, 28), "    Sie arbeiten im Netzwerk");
  EXPECT_EQ(rt::trim(lines[6].substr(40)), "[  7  Programm/Datenpflege  ]");
  // The widest line would run off the screen from column 42: the box moves left.
  EXPECT_EQ(rt::trimRight(lines[19].substr(38)), "G  Gesamtdatenbank vom Server(auf LTs)");
  // The widest line has 39 characters: from column 42 it would need 81 columns. From column 38 it
  // ends at 76, which leaves room for the frame and for the shadow in column 79.
  EXPECT_EQ(colourAt(19, 79), "W/N") << "the shadow beside the box";
}

TEST_F(MaintenanceMenu, TheBackupTakesTablesAndMemosOfTheNetworkDirectoryOverEarlierOnes) {
  // One file of each kind, with an older backup of the table already in the target folder. COPY
  // must replace that one without stopping for a question, as the script holds no answer.
  root_.write("M/QIRA/best.dbf", "neu");
  root_.write("M/QIRA/best.dbt", "memo");
  root_.write("M/QIRA/xauftrnr.ntx", "index");
  root_.write("C/QIRA/SERVER/best.dbf", "alt");
  setSettings({{"netver", "M:\\QIRA\\"}});
  keys().type("2").press(key::Esc);
  BEMENUF();
  EXPECT_EQ(root_.read("C/QIRA/SERVER/best.dbf"), "neu");
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\SERVER\\best.dbt"));
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\SERVER\\xauftrnr.ntx"));
}

TEST_F(MaintenanceMenu, ABackupThatFailsSaysSo) {
  // The directory does not exist, so COPY returns a status other than 0.
  setSettings({{"netver", "M:\\FEHLT\\"}});
  keys().type("2");
  // The notice waits for a key and none is left; the exception keeps it on the screen.
  EXPECT_THROW(BEMENUF(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(rt::trim(lines[10]), "Die Sicherung nach C:\\QIRA\\SERVER ist nicht vollständig.");
  EXPECT_EQ(rt::trim(lines[12]), "Prüfen Sie das Netzwerk-Verzeichnis M:\\FEHLT\\ und sichern Sie erneut.");
}

class WorkstationConfiguration : public testing::ShellTest {
 protected:
  void configure(const std::string& typed) {
    setSettings({{"netver", "X:\\"}, {"qzver", "X:\\"}, {"system", "07"}, {"datver", "D:\\"}, {"loc_or_net", "N"}});
    keys().type(typed).press(key::Enter);
    PC_konfigurieren();
  }
  // The two directories are compared without their padding, the system number exactly as stored.
  std::vector<std::string> written() {
    return {rt::trim(settingsField("netver").text()), rt::trim(settingsField("qzver").text()),
            settingsField("system").text()};
  }
};

// An installation without its own firm has the sample firm's three branches.
TEST_F(WorkstationConfiguration, TheFirstCodeTheEntryBeginsWithChoosesTheWorkstation) {
  struct Case {
    const char* typed;
    std::vector<std::string> written;
  };
  const std::vector<std::string> unchanged = {"X:\\", "X:\\", "07"};
  const Case cases[] = {
      {"1", {"T:\\QIRA\\", "T:\\QIRA\\QN\\", "14"}},  // one character and a blank
      {"2", {"M:\\QIRA\\", "QZ", "14"}},
      {"3", {"M:\\QIRA\\", "LT", "10"}},
      {"N1", {"M:\\QIRA\\", "LI", "15"}},
      {"H3", {"T:\\QIRA\\", "T:\\QIRA\\HA\\", "17"}},
      {"3x", {"M:\\QIRA\\", "LT", "10"}},  // a one-character code and more
      {"h3", unchanged},                   // the case counts
      {"", unchanged},                     // Enter alone
      {"N4", unchanged},                   // no fourth branch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    configure(c.typed);
    EXPECT_EQ(written(), c.written);
    // The choice writes three fields; the data directory and the mode are not among them and must
    // stay.
    EXPECT_EQ(rt::trim(settingsField("datver").text()), "D:\\");
    EXPECT_EQ(settingsField("loc_or_net").text(), "N");
  }
  // The screen is that of the last case, which chose nothing. Three fixed lines and three each for
  // N and H fill rows 6 to 14, so row 15 is blank.
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(rt::trim(lines[5]), "Wählen Sie Ihren Arbeitsplatz:");
  EXPECT_EQ(rt::trim(lines[6]), "1 = Server in Quellbrunn");
  EXPECT_EQ(rt::trim(lines[9]), "N1 = Nebenrechner in Lindenau");
  EXPECT_EQ(rt::trim(lines[14]), "H3 = Hauptrechner in Hainfeld");
  EXPECT_EQ(rt::trim(lines[15]), "");
  EXPECT_EQ(rt::trim(lines[19]), "(Hauptrechner = PC zur Verbindung mit Quellbrunn)");
  EXPECT_EQ(lines[20].substr(5, 33), "Welches ist dieser Arbeitsplatz? ");
}

// The sites are the installation's: the head-office file names them, the
// firm's data give their towns; a code the firm does not list is its own name.
TEST_F(WorkstationConfiguration, OffersTheBranchesOfTheInstallation) {
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile,
                                     "Name=Bestattungshaus Wöltje & Söhne\nStraße=Deichstraße 4\nPLZ=26954\n"
                                     "Ort=Nordenham\nFiliale=BL;3;26969 Butjadingen-Burhave;Am Hafen 2\n"));
  // BL stands in both files and takes its town from the firm's data. OV stands only here, so its
  // code serves as its name. The order in this file gives the numbers: BL is N1 and H1, OV is N2
  // and H2.
  ASSERT_TRUE(rt::os::writeWholeFile(kHeadOfficeFile, "Freigabe=\\\\zentrale\\qira\nFiliale=BL 3\nFiliale=OV 78\n"));
  configure("H2");
  EXPECT_EQ(written(), (std::vector<std::string>{"T:\\QIRA\\", "T:\\QIRA\\OV\\", "16"}));
  configure("N1");
  EXPECT_EQ(written(), (std::vector<std::string>{"M:\\QIRA\\", "BL", "15"}));
  configure("N3");
  EXPECT_EQ(written(), (std::vector<std::string>{"X:\\", "X:\\", "07"})) << "no third branch";
  const std::vector<std::string> lines = screen();
  // Three fixed lines and two each for N and H make seven; the eighth row taken shows that nothing
  // follows them.
  const std::vector<std::string> listed(lines.begin() + 6, lines.begin() + 14);
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "     1 = Server in Nordenham", "     2 = Arbeitsplatz in Nordenham", "     3 = LapTop",
                        "     N1 = Nebenrechner in Butjadingen-Burhave", "     N2 = Nebenrechner in OV",
                        "     H1 = Hauptrechner in Butjadingen-Burhave", "     H2 = Hauptrechner in OV", ""}));
  EXPECT_EQ(rt::trim(lines[19]), "(Hauptrechner = PC zur Verbindung mit Nordenham)");
  for (const Workstation& station : workstations())
    EXPECT_EQ(workstationLine(station.netver, station.qzver), rt::padRight(station.line, 40)) << station.label;
  // The header's half holds 40 characters: the place's name goes before the indent.
  EXPECT_EQ(workstationLine("T:\\QIRA\\", "T:\\QIRA\\BL\\"), "PC: Hauptrechner in Butjadingen-Burhave ");
  // A short name keeps the indent of two blanks. The line for Butjadingen-Burhave has 39
  // characters and would have 41 with it, so there the indent is dropped and one blank fills up
  // the 40.
  EXPECT_EQ(workstationLine("M:\\QIRA\\", "OV"), rt::padRight("  PC: Nebenrechner in OV", 40));
  EXPECT_EQ(distributionSites(), (std::vector<std::string>{"BL", "OV"}));
}

}  // namespace
}  // namespace shell
