/*
 * Tests the take-over of the settings table from a server copy, the fetching of program and extra
 * files, and the update asked for from the menu. The fixture lays out a workstation on C: and a
 * server copy on M: or in a folder that stands for the head-office share. Their own fields differ,
 * so each check can tell whose value survived. The helper serverCopy writes through the local
 * table before copying it away, so a test calls workstation after it to give the station its own
 * values back. The outcome is read from the table, the drive and the screen, and the last test
 * kills a start before each of its file changes in turn.
 */
#include "shell/internal/settings_sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"
#include "rt/os/commands.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/internal/settings_fields.h"
#include "shell/internal/station_files.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"
#include "shell/start_banner.h"
#include "tables/catalogue.h"

namespace shell {
namespace {

using namespace rt::literals;

// A workstation with its own fields and a server copy with other general
// settings; the head-office share, when a test connects it, is the folder
// "zentrale" of the root.
class SettingsSync : public testing::ShellTest {
 protected:
  SettingsSync() {
    // Names the folder that stands for the share; reload has to come after it for the new entry to
    // be read.
    root_.write("drives.conf", "\\\\zentrale\\qira=" + (root_.path() / "zentrale").string() + "\n");
    root_.reload();
    std::filesystem::create_directories(root_.path() / "zentrale" / "QIRA");
  }
  // The drive mapping is made outside the fixture's own data, so it is taken back here for the
  // next test.
  ~SettingsSync() override { rt::os::unmapDrive('T'); }

  // The server copy in a folder below the root ("M/QIRA/"), its own fields
  // set apart from the workstation's.
  void serverCopy(const std::string& folder) {
    // These values go into the local table first and are copied from there, so the local table
    // holds the server's settings until workstation() is called.
    setSettings({{"textprog", "SERVER"},
                 {"system", "99"},
                 {"pubauf", "  9999"},
                 {"f08", "99 99"},
                 {"f14", "SRV"},
                 {"dmeu", "D"},
                 {"netver", "X:\\"},
                 {"qzver", "X:\\"}});
    std::filesystem::create_directories(root_.path() / folder);
    ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", (root_.path() / folder / "MWSTDAT.DBF").string()));
  }
  void workstation(const std::string& netver) {
    // Each own field that expectOwnFieldsKept looks at has another value here than in the server
    // copy, so a field that was taken over by mistake shows up.
    setSettings({{"textprog", "LOKAL"},
                 {"system", "07"},
                 {"pubauf", "  4711"},
                 {"f08", "12 06"},
                 {"f14", "OWN"},
                 {"dmeu", "E"},
                 {"netver", netver},
                 {"qzver", "T:\\QIRA\\BA\\"},
                 {"loc_or_net", "L"}});
  }
  std::string field(std::string_view name) { return rt::trim(settingsField(name).text()); }
  void expectOwnFieldsKept() {
    EXPECT_EQ(field("system"), "07");
    EXPECT_EQ(field("pubauf"), "4711");
    EXPECT_EQ(field("f08"), "12 06");
    EXPECT_EQ(field("f14"), "OWN");
    EXPECT_EQ(field("dmeu"), "E");
    EXPECT_EQ(field("qzver"), "T:\\QIRA\\BA\\");
  }
  // The local table has the installation's layout, field for field.
  void expectLocalLayout() {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use(kSettingsTable));
    const rt::db::Structure local = area.structure();
    area.close();
    const rt::db::Structure& layout = tables::table("MWSTDAT").fields;
    // Stops on a difference in number, because the loop below uses one index for both lists.
    ASSERT_EQ(local.size(), layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
      EXPECT_EQ(local[i].type, layout[i].type) << layout[i].name;
      EXPECT_EQ(local[i].width, layout[i].width) << layout[i].name;
    }
  }
  // The date of a file below the root, at that hour.
  void setDate(const std::string& file, int daysAgo, int hour = 12) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Midnight of today, back by the given days and forward to the hour: 2 days and hour 8 give
    // the day before yesterday at 08:00.
    const auto wanted = floor<days>(now) - days(daysAgo) + hours(hour);
    const auto fileNow = std::filesystem::file_time_type::clock::now();
    // The file clock may count from another starting point than the system clock, so only the
    // distance from now is carried over to it.
    std::filesystem::last_write_time(root_.path() / file,
                                     fileNow + duration_cast<std::filesystem::file_time_type::duration>(wanted - now));
  }
};

TEST_F(SettingsSync, TakeOverFollowsTheStartModeAndTheNetworkDirectory) {
  struct Case {
    const char* mode;
    const char* netver;
    const char* serverFolder;  // where the server copy lies, below the root
    bool takenOver;
    const char* datver;
  };
  // In the third case netver does not begin with T, so mode O returns before it connects the
  // drive, although a copy lies on the share.
  const Case cases[] = {
      {"L", "T:\\QIRA\\", "zentrale/QIRA/", false, "C:\\QIRA\\"},  // T: not connected in plain local work
      {"O", "T:\\QIRA\\", "zentrale/QIRA/", true, "C:\\QIRA\\"},   // O connects T: first
      {"O", "M:\\QIRA\\", "zentrale/QIRA/", false, "C:\\QIRA\\"}, {"N", "M:\\QIRA\\", "M/QIRA/", true, "M:\\QIRA\\"},
      {"T", "T:\\QIRA\\", "zentrale/QIRA/", true, "T:\\QIRA\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.netver);
    // An earlier round may have connected T:, which would let mode L find the server copy.
    rt::os::unmapDrive('T');
    // The order of these two calls matters: workstation() overwrites what serverCopy() leaves in
    // the local table.
    serverCopy(c.serverFolder);
    workstation(c.netver);
    syncSettings(c.mode);
    EXPECT_EQ(field("textprog"), c.takenOver ? "SERVER" : "LOKAL");
    EXPECT_EQ(field("datver"), c.datver);
    EXPECT_EQ(field("netver"), c.netver);
    EXPECT_EQ(field("loc_or_net"), c.mode);
    expectOwnFieldsKept();
    // The backup comes into being only with a take-over, so its presence must agree with the value
    // of textprog.
    EXPECT_EQ(rt::os::fileExists("C:\\QIRA\\mwstdat_orig.dbf"), c.takenOver);
    // Removed so that the next round does not find the backup of this one.
    static_cast<void>(rt::os::eraseFile("C:\\QIRA\\mwstdat_orig.dbf"));
  }
}

TEST_F(SettingsSync, LocalWorkAfterANetworkRunIsShownAsLocalWithTheStationsNumber) {
  workstation("M:\\QIRA\\");
  // Leaves the mode of a network run in the table. With M: as network directory, mode L returns
  // early, yet it must still replace the "N", or EUROV would give the station the number 1.
  setSettings({{"loc_or_net", "N"}});
  syncSettings("L");
  EXPECT_EQ(field("loc_or_net"), "L");
  EUROV();
  EXPECT_EQ(rt::memvars().text("cLon"), "L");
  EXPECT_EQ(rt::trim(rt::memvars().text("cSystem")), "07");
}

TEST_F(SettingsSync, LocalWorkWithTheHeadOfficeDriveWaitsAfterConnecting) {
  serverCopy("zentrale/QIRA/");
  workstation("T:\\QIRA\\");
  syncSettings("O");
  // The whole pause is the wait after connecting; no message had to be read.
  EXPECT_EQ(console_.pausedHundredths(), 500);
  EXPECT_EQ(rt::memvars().text("cNetver"), "T:\\QIRA\\");
  // Printer fields keep the blanks at their end, while the network directory above is trimmed.
  EXPECT_EQ(rt::memvars().text("cF14"), "OWN  ");
}

TEST_F(SettingsSync, AnEarlierBackupGivesWayToThisStartsTable) {
  // Not a table at all, so a backup with other contents can only have come from this start.
  root_.write("C/QIRA/mwstdat_orig.dbf", "alt");
  serverCopy("M/QIRA/");
  workstation("M:\\QIRA\\");
  syncSettings("N");
  EXPECT_NE(root_.read("C/QIRA/mwstdat_orig.dbf"), "alt");
  EXPECT_EQ(field("textprog"), "SERVER");
}

TEST_F(SettingsSync, NetworkWorkWithoutServerCopyEndsAndTouchesNothing) {
  workstation("M:\\QIRA\\");
  // The whole file is kept for comparison, so that a change in any field or in the header would be
  // noticed.
  const std::string before = root_.read("C/QIRA/MWSTDAT.DBF");
  // Answers the message that is shown before the program ends.
  console_.hesitate().type(" ");
  EXPECT_THROW(syncSettings("N"), rt::ProgramEnd);
  EXPECT_EQ(screenLine(10), "          Das Laufwerk auf dem Netzwerk-Server ist nicht verfügbar!");
  EXPECT_EQ(screenLine(14), "                       ...und geben Sie Ihr richtiges Passwort ein!");
  EXPECT_EQ(root_.read("C/QIRA/MWSTDAT.DBF"), before);
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\mwstdat_orig.dbf"));
}

TEST_F(SettingsSync, ServerCopyThatCannotBeOpenedLeavesTheLocalSettings) {
  workstation("M:\\QIRA\\");
  root_.write("M/QIRA/MWSTDAT.DBF", "kaputt");
  console_.hesitate().type(" ");
  syncSettings("N");
  EXPECT_EQ(screenLine(10), "          Die Einstellungen vom Server ließen sich nicht übernehmen.");
  EXPECT_EQ(field("textprog"), "LOKAL");
  // Although the copy is refused, the directory and the mode of this start are written into the
  // local table.
  EXPECT_EQ(field("datver"), "M:\\QIRA\\");
  EXPECT_EQ(field("loc_or_net"), "N");
  expectOwnFieldsKept();
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\mwstdat_orig.dbf")) << "the local table was never moved";
}

// Zero bytes where a setting stands read as blanks: the copy is refused.
TEST_F(SettingsSync, AServerCopyWithZeroBytesInASettingLeavesTheLocalSettings) {
  serverCopy("M/QIRA/");
  const rt::db::Structure& fields = tables::table("MWSTDAT").fields;
  // A record begins with one byte for the deletion mark, so the first field starts at 1. The
  // widths of the fields before textprog are added to reach its place.
  std::size_t at = 1;
  for (std::size_t k = 0; rt::lower(fields[k].name) != "textprog"; ++k) at += static_cast<std::size_t>(fields[k].width);
  rt::db::testing::zeroRecordBytes(root_.path() / "M" / "QIRA" / "MWSTDAT.DBF", 1, at, 3);
  workstation("M:\\QIRA\\");
  console_.hesitate().type(" ");
  syncSettings("N");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(screenLine(10), "          Die Einstellungen vom Server ließen sich nicht übernehmen.");
  // The reason names the file, the record and the field, all on the first line below the heading.
  EXPECT_EQ(rt::trim(screenLine(11)), "M:\\QIRA\\MWSTDAT.DBF: Satz 1: Nullbytes im Feld TEXTPROG");
  EXPECT_EQ(field("textprog"), "LOKAL");
  expectOwnFieldsKept();
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\mwstdat_orig.dbf")) << "the local table was never moved";
}

// A server copy without fields the program reads, or with them of another
// type or width, would end every later start in a fault: it is refused
// naming each such field, on as many lines as the list needs, the local
// table kept as it was; a sound copy at a later start is taken over.
TEST_F(SettingsSync, AServerCopyWithoutFieldsTheProgramReadsOrWithOthersInTheirPlaceIsRefusedUntilASoundOneComes) {
  using Reshape = std::function<std::optional<rt::db::FieldSpec>(const rt::db::FieldSpec&)>;
  const struct Case {
    const char* name;
    Reshape reshape;
    // Texts the refusal must contain: single field names, or a longer piece of the message.
    std::vector<std::string> named;
  } cases[] = {
      {"fields missing",
       [](const rt::db::FieldSpec& field) -> std::optional<rt::db::FieldSpec> {
         const std::string name = rt::lower(field.name);
         return name == "schl_voll" || name == "f13" ? std::nullopt : std::optional(field);
       },
       {"M:\\QIRA\\MWSTDAT.DBF: es fehlen die Felder f13, schl_voll"}},
      {"every text field a number",
       [](const rt::db::FieldSpec& field) -> std::optional<rt::db::FieldSpec> {
         return field.type == 'C' ? std::optional(rt::db::FieldSpec{field.name, 'N', 10, 0}) : std::optional(field);
       },
       {"datver", "netver", "qzver", "system", "pubauf", "f08", "f14", "dmeu", "textprog", "comcom", "loc_or_net",
        "kto1", "kto6", "zcodewort", "zcodewort9", "zcodeworts", "zcodewortp"}},
      {"a number narrower",
       [](const rt::db::FieldSpec& field) -> std::optional<rt::db::FieldSpec> {
         return rt::lower(field.name) == "faktor" ? std::optional(rt::db::FieldSpec{field.name, 'N', 4, 0})
                                                  : std::optional(field);
       },
       {"M:\\QIRA\\MWSTDAT.DBF: Typ oder Länge falsch bei faktor"}},
      {"fields other parts read a number",
       [](const rt::db::FieldSpec& field) -> std::optional<rt::db::FieldSpec> {
         const std::vector<std::string> others = {"abrief1", "abrief5", "unter1",  "unter2",
                                                  "ik",      "beststr", "bestort", "dfile1"};
         return std::ranges::find(others, rt::lower(field.name)) != others.end()
                    ? std::optional(rt::db::FieldSpec{field.name, 'N', 10, 0})
                    : std::optional(field);
       },
       {"abrief1", "abrief5", "unter1", "unter2", "ik", "beststr", "bestort", "dfile1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serverCopy("M/QIRA/");
    // Reshapes the copy in the server folder only; the local table keeps its layout.
    reshapeSettings("M:\\QIRA\\MWSTDAT", c.reshape);
    workstation("M:\\QIRA\\");
    console_.hesitate().type(" ");
    syncSettings("N");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(10), "          Die Einstellungen vom Server ließen sich nicht übernehmen.");
    std::string said;
    int row = 11;
    // Collects the reason, which may take several rows, up to the closing sentence. The assertion
    // ends the loop when that sentence does not appear.
    for (; !rt::trim(screenLine(row)).starts_with("Das Programm arbeitet"); ++row) {
      ASSERT_LT(row, 24) << "the closing line follows the list";
      EXPECT_LE(rt::trim(screenLine(row)).size(), 68u) << row;
      // Rows are joined with a blank, so a text that was broken between two words is found again
      // as one piece.
      said += rt::trim(screenLine(row)) + " ";
    }
    std::string words = " " + said;
    // With commas turned into blanks and a blank in front, a name can be looked for as a whole
    // word: "zcodewort" is then not found inside "zcodewort9". Longer texts are looked for in the
    // message as it was shown.
    std::replace(words.begin(), words.end(), ',', ' ');
    for (const std::string& name : c.named) {
      const bool word = name.find(' ') == std::string::npos;
      EXPECT_NE((word ? words : said).find(word ? " " + name + " " : name), std::string::npos)
          << name << " in " << said;
    }
    EXPECT_EQ(field("textprog"), "LOKAL");
    EXPECT_EQ(field("datver"), "M:\\QIRA\\");
    expectOwnFieldsKept();
    EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\mwstdat_orig.dbf")) << "the local table was never moved";
    // The copy had other fields, so a local table with the installed layout shows that nothing of
    // it was put in place.
    expectLocalLayout();
    EXPECT_NO_THROW(EUROV());
    EXPECT_NO_THROW(EROFF());

    // The second half of the round: the refusal must leave nothing behind that stops a sound copy
    // from being taken over.
    serverCopy("M/QIRA/");
    workstation("M:\\QIRA\\");
    syncSettings("N");
    EXPECT_EQ(field("textprog"), "SERVER");
    expectOwnFieldsKept();
    EXPECT_NO_THROW(EUROV());
    static_cast<void>(rt::os::eraseFile("C:\\QIRA\\mwstdat_orig.dbf"));
  }
}

// The fields the take-over's check asks for are all that the program reads
// but those a table may go without: tables with those alone serve a start.
TEST_F(SettingsSync, TablesWithOnlyTheFieldsTheCheckAsksForServeAStart) {
  // A table with one unrelated field lacks everything the check asks for, so the list of missing
  // fields is the full list of those fields.
  rt::db::createTable("C:\\QIRA\\LEER", {{"LEER", 'C', 1, 0}});
  rt::db::WorkArea& empty = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(empty.use("C:\\QIRA\\LEER"));
  const std::vector<std::string> checked = unfitSettingsFields(empty, SettingsReaders::Program).missing;
  empty.close();
  const auto onlyChecked = [&checked](std::string_view name) {
    return std::find(checked.begin(), checked.end(), name) != checked.end();
  };
  serverCopy("M/QIRA/");
  // Cuts the server's table down to the checked fields; the same is done below for the local one,
  // under another name that is then moved over it.
  copySettings("M:\\QIRA\\MWSTDAT", onlyChecked);
  workstation("M:\\QIRA\\");
  copySettings("C:\\QIRA\\KNAPP", onlyChecked);
  std::filesystem::rename(root_.path() / "C/QIRA/KNAPP.DBF", rt::os::hostPath(kSettingsFile));
  // Loads once from the reduced local table and once more after the take-over, so both tables are
  // shown to be enough.
  EUROV();
  syncSettings("N");
  EUROV();
  EXPECT_EQ(field("textprog"), "SERVER");
  EXPECT_EQ(rt::memvars().text("cDatver"), "M:\\QIRA\\");
  EXPECT_NO_THROW(EROFF());
}

TEST_F(SettingsSync, ProgramUpdateComparesDatesOnly) {
  struct Case {
    const char* mode;
    int serverDaysAgo;
    int serverHour;
    bool updated;
  };
  // VEKX.EXE is dated two days ago at 08:00. A server file from yesterday is newer; one from the
  // same day at 23:00 is not, although it is 15 hours later.
  for (const Case& c : {Case{"O", 1, 12, true}, Case{"O", 2, 23, false}, Case{"T", 1, 12, true}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.serverDaysAgo));
    // Takes away what an earlier round fetched, so that the checks see the files of this round
    // alone.
    for (const char* file : {"VEKX.NEU", "VEKX.NBK", "F1.DBF"})
      static_cast<void>(rt::os::eraseFile("C:\\QIRA\\" + std::string(file)));
    rt::os::unmapDrive('T');
    serverCopy("zentrale/QIRA/");
    workstation("T:\\QIRA\\");
    root_.write("C/QIRA/VEKX.EXE", "programm");
    root_.write("C/QIRA/VEKX.NEU", "vorige");
    root_.write("zentrale/QIRA/VEKX.NEU", "neue");
    root_.write("zentrale/QIRA/F1.DBF", "hilfe");
    setDate("C/QIRA/VEKX.EXE", 2, 8);
    setDate("zentrale/QIRA/VEKX.NEU", c.serverDaysAgo, c.serverHour);
    // The notice waits for a key only when something was fetched; a key too many would show in
    // scriptDone below.
    if (c.updated) console_.hesitate().type(" ");
    syncSettings(c.mode);
    EXPECT_EQ(root_.read("C/QIRA/VEKX.NEU"), c.updated ? "neue" : "vorige");
    const bool local = std::string(c.mode) == "O";
    // The earlier VEKX.NEU is kept and the text files are fetched in local work only. Reading a
    // file that is not there gives an empty text.
    EXPECT_EQ(root_.read("C/QIRA/VEKX.NBK"), c.updated && local ? "vorige" : "");
    EXPECT_EQ(root_.read("C/QIRA/F1.DBF"), c.updated && local ? "hilfe" : "");
    EXPECT_EQ(root_.read("C/QIRA/VEKX.EXE"), "programm");
    if (c.updated) {
      EXPECT_EQ(screenLine(10), "          F E R T I G");
      EXPECT_EQ(screenLine(13), "          Das Programm wurde erneuert.");
    }
    EXPECT_TRUE(console_.scriptDone());
  }
}

TEST_F(SettingsSync, AProgramFileThatCannotBeFetchedIsNotReportedAsRenewed) {
  serverCopy("zentrale/QIRA/");
  workstation("T:\\QIRA\\");
  root_.write("C/QIRA/VEKX.EXE", "programm");
  root_.write("zentrale/QIRA/VEKX.NEU", "neue");
  // F1_trans.DBF is left out on purpose, so that a text file fails as well as the program.
  for (const char* name : {"VEKTEXTE.DBF", "F1.DBF", "F1_MA.DBF"})
    root_.write("zentrale/QIRA/" + std::string(name), "text");
  setDate("C/QIRA/VEKX.EXE", 2);
  setDate("zentrale/QIRA/VEKX.NEU", 1);
  std::filesystem::create_directories(root_.path() / "C" / "QIRA" / "VEKX.NEU");  // in the way
  console_.hesitate().type(" ");
  syncSettings("O");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(screenLine(13), "          Das Programm wurde NICHT erneuert.");
  EXPECT_EQ(screenLine(15), "          Sie arbeiten weiter mit der alten Version.");
  // The names stand in the order of the attempts, the program first.
  EXPECT_EQ(screenLine(21), "          Nicht übertragen: VEKX.NEU, F1_trans.DBF");
  // A program file that fails does not stop the text files after it.
  EXPECT_EQ(root_.read("C/QIRA/F1.DBF"), "text");
}

TEST_F(SettingsSync, ExtraFilesAreFetchedWhenMissingOrOlder) {
  serverCopy("zentrale/QIRA/");
  workstation("T:\\QIRA\\");
  // Written to the local table and copied to the server from there, since the names are read from
  // the table after the take-over.
  setSettings({{"dfile1", "LOGO.BMP"}, {"dfile2", "BRIEF.TXT"}, {"dfile3", "ALT.TXT"}, {"dfile4", "OHNEPUNKT"}});
  ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", (root_.path() / "zentrale/QIRA/MWSTDAT.DBF").string()));
  workstation("T:\\QIRA\\");
  for (const char* name : {"LOGO.BMP", "BRIEF.TXT", "ALT.TXT", "OHNEPUNKT"})
    root_.write("zentrale/QIRA/" + std::string(name), "server");
  root_.write("C/QIRA/BRIEF.TXT", "lokal");
  root_.write("C/QIRA/ALT.TXT", "lokal");
  // The server's BRIEF.TXT has just been written and is newer than this one. ALT.TXT is the other
  // way round, from today here and from yesterday on the server, so it must stay.
  setDate("C/QIRA/BRIEF.TXT", 3);
  setDate("C/QIRA/ALT.TXT", 0);
  setDate("zentrale/QIRA/ALT.TXT", 1);
  syncSettings("O");
  EXPECT_EQ(root_.read("C/QIRA/LOGO.BMP"), "server");
  EXPECT_EQ(root_.read("C/QIRA/BRIEF.TXT"), "server");
  EXPECT_EQ(root_.read("C/QIRA/ALT.TXT"), "lokal");
  // The name has no dot and is skipped, although the file lies on the server.
  EXPECT_EQ(root_.read("C/QIRA/OHNEPUNKT"), "");
  EXPECT_EQ(screenLine(10), "          Ich übertrage weitere Dateien.....bitte nicht unterbrechen!");
}

// Adds a way to run the menu's update with scripted answers to the workstation and server copy of
// the base.
class ProgramUpdateOnRequest : public SettingsSync {
 protected:
  // The update asked for, answered with `answer`; `notice` answers what the
  // program then tells on its own, once read.
  void run(std::string_view answer, std::string_view notice = {}) {
    // The update reads the network directory and the mode from memory variables, which EUROV fills
    // from the table.
    EUROV();
    console_.type(answer);
    if (!notice.empty()) console_.hesitate().type(notice);
    programUpdateOnRequest();
    EXPECT_TRUE(console_.scriptDone());
  }
};

TEST_F(ProgramUpdateOnRequest, OnlyALowerCaseJGoesOn) {
  // The update from the menu does not connect T: by itself, so the share is connected beforehand.
  ASSERT_EQ(rt::os::runCommandLine("NET USE T: \\\\zentrale\\qira"), 0);
  serverCopy("zentrale/QIRA/");
  workstation("T:\\QIRA\\");
  root_.write("zentrale/QIRA/VEKX.NEU", "neue");
  // Each of these answers returns before any file is looked at, so the rounds need no cleaning up
  // in between.
  for (const char* answer : {"J", "n", " "}) {
    run(answer);
    EXPECT_EQ(field("textprog"), "LOKAL");
    EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\VEKX.NEU"));
  }
}

TEST_F(ProgramUpdateOnRequest, WithoutTheHeadOfficeShareTheNetworkDirectorysProgramIsFetched) {
  workstation("M:\\QIRA\\");
  root_.write("M/QIRA/VEKX.NEU", "neue");
  // T: is not connected here, so the program on T: is not found and the one in M: is fetched
  // without comparing dates.
  run("j", " ");
  EXPECT_EQ(root_.read("C/QIRA/VEKX.NEU"), "neue");
  EXPECT_EQ(screenLine(10), "          A C H T U N G");
  EXPECT_EQ(screenLine(13), "          Das Programm wurde erneuert.");
  EXPECT_EQ(field("textprog"), "LOKAL") << "the settings are not taken over on this road";

  // Without a program in either place the same road ends in the other notice.
  std::filesystem::remove(root_.path() / "M" / "QIRA" / "VEKX.NEU");
  run("j", " ");
  EXPECT_EQ(screenLine(13), "          Das Programm wurde NICHT erneuert.");
}

TEST_F(ProgramUpdateOnRequest, TheSettingsAreTakenOverAndTheNetworkDirectoryBecomesTheDataDirectory) {
  ASSERT_EQ(rt::os::runCommandLine("NET USE T: \\\\zentrale\\qira"), 0);
  serverCopy("zentrale/QIRA/");
  workstation("T:\\QIRA\\");
  root_.write("C/QIRA/VEKX.EXE", "programm");
  root_.write("zentrale/QIRA/VEKX.NEU", "neue");
  setDate("C/QIRA/VEKX.EXE", 1);
  setDate("zentrale/QIRA/VEKX.NEU", 1, 23);  // the same day: no newer program
  // With no newer program there is no notice to answer, so one key is enough.
  run("j");
  EXPECT_EQ(field("textprog"), "SERVER");
  EXPECT_EQ(field("datver"), "T:\\QIRA\\");
  // The mode comes from the running program, where EUROV had set it to L.
  EXPECT_EQ(field("loc_or_net"), "L");
  expectOwnFieldsKept();
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\VEKX.NEU"));
}

TEST_F(ProgramUpdateOnRequest, WithoutTheServersSettingsTheProgramEndsAndTheLocalTableStays) {
  ASSERT_EQ(rt::os::runCommandLine("NET USE T: \\\\zentrale\\qira"), 0);
  workstation("T:\\QIRA\\");
  root_.write("zentrale/QIRA/VEKX.NEU", "neue");
  const std::string before = root_.read("C/QIRA/MWSTDAT.DBF");
  EUROV();
  // Not done through run(), because the update ends by an exception. The second key answers the
  // message about the missing drive.
  console_.type("j").hesitate().type(" ");
  EXPECT_THROW(programUpdateOnRequest(), rt::ProgramEnd);
  EXPECT_EQ(screenLine(10), "          Das Laufwerk auf dem Netzwerk-Server ist nicht verfügbar!");
  EXPECT_EQ(root_.read("C/QIRA/MWSTDAT.DBF"), before);
}

// The head office's settings name files of C:\QIRA\ only: a name that leads
// elsewhere is refused with a message and nothing is copied.
TEST_F(SettingsSync, ExtraFilesWithAPathAreRefused) {
  serverCopy("zentrale/QIRA/");
  // The local table still holds the server's values from serverCopy; the names are added to it and
  // the result is copied to the share again.
  setSettings({{"dfile1", "..\\x.txt"},
               {"dfile2", "..\\printer.conf"},
               {"dfile3", "C:\\QIRA\\Y.TXT"},
               {"dfile4", "QZ/Z.TXT"},
               {"dfile5", "LOGO.BMP"}});
  ASSERT_TRUE(rt::os::copyFile("C:\\QIRA\\MWSTDAT.DBF", (root_.path() / "zentrale/QIRA/MWSTDAT.DBF").string()));
  workstation("T:\\QIRA\\");
  // The files are laid where names that lead upwards would arrive from the share:
  // "T:\QIRA\..\x.txt" is zentrale/x.txt. Refusing the name is then what keeps it out, not a
  // missing source.
  for (const char* name : {"x.txt", "printer.conf", "QIRA/Y.TXT", "QIRA/QZ/Z.TXT", "QIRA/LOGO.BMP"})
    root_.write("zentrale/" + std::string(name), "server");
  // One key for each of the four refusals; the fifth name is plain and asks nothing.
  for (int refused = 0; refused < 4; ++refused) console_.hesitate().type(" ");
  syncSettings("O");
  EXPECT_TRUE(console_.scriptDone());
  for (const char* name : {"C/x.txt", "C/printer.conf", "C/QIRA/Y.TXT", "C/QIRA/QZ/Z.TXT"})
    EXPECT_FALSE(std::filesystem::exists(root_.path() / name)) << name;
  EXPECT_EQ(root_.read("C/QIRA/LOGO.BMP"), "server");
  // The fourth refusal is still on the screen, because LOGO.BMP is missing on C: and is fetched
  // without a message.
  EXPECT_EQ(screenLine(10), "          Die Datei QZ/Z.TXT wird nicht vom Server geholt:");
}

// A branch's start killed before each of its changes to files in turn while
// it takes the head office's settings over: the next start finds the old
// table or finishes the new one (and says so), keeps nothing staged, and the
// station goes on with its own fields, in the table and in its backup.
TEST_F(SettingsSync, AStartCutAtAnyChangeLeavesTheStationItsOwnFields) {
  // Set before serverCopy, so the name is in the server's table and the extra file belongs to the
  // changes that can be cut.
  setSettings({{"dfile5", "LOGO.BMP"}});
  serverCopy("zentrale/QIRA/");
  root_.write("zentrale/QIRA/LOGO.BMP", "server");
  workstation("T:\\QIRA\\");
  // Keeps the drive as it is now; each round goes back to it, so that every cut meets the same
  // starting point.
  keepDrive();
  std::vector<std::string> told;
  // Collects what is reported as finished afterwards. The earlier observer is kept to be put back
  // at the end.
  const rt::db::StoreTakenBackObserver before =
      rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack& back) { told.push_back(back.description); });
  std::size_t finished = 0;
  // The number of changes is not known beforehand. It goes up until a start runs through without
  // being killed; 200 only keeps the loop from running on.
  for (std::size_t cut = 1; cut < 200; ++cut) {
    SCOPED_TRACE("killed before change " + std::to_string(cut));
    restoreDrive();
    rt::os::unmapDrive('T');
    // The start runs in a process of its own, so that killing it does not end the test.
    const int code = rt::db::testing::exitCode(rt::db::testing::spawn([cut] {
      rt::db::testing::killBeforeChange(cut);
      syncSettings("O");
      return 0;
    }));
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    // From here on only the reports of the second start count.
    told.clear();
    rt::os::unmapDrive('T');
    syncSettings("O");
    // What is finished is described by the text takeOver gives to putInPlace, "Einstellungen vom
    // Server".
    for (const std::string& description : told) EXPECT_NE(description.find("vom Server"), std::string::npos);
    finished += told.size();
    EXPECT_EQ(field("textprog"), "SERVER");
    expectOwnFieldsKept();
    EXPECT_EQ(field("netver"), "T:\\QIRA\\");
    EXPECT_EQ(root_.read("C/QIRA/LOGO.BMP"), "server");
    // Whether the backup stems from the table before the first start or from one already taken
    // over, it must hold the station's own fields and not the server's.
    rt::db::WorkArea& backup = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(backup.use(kSettingsBackup));
    EXPECT_EQ(rt::trim(backup.get("system").text()), "07");
    EXPECT_EQ(rt::trim(backup.get("netver").text()), "T:\\QIRA\\");
    backup.close();
    EXPECT_TRUE(rt::os::listFiles("C:\\QIRA\\NEU\\*.*").empty()) << "nothing staged stays";
    EXPECT_TRUE(rt::os::listFiles("C:\\QIRA\\JOURNAL\\*.*").empty());
    // One failing cut is enough; later rounds would only repeat the same messages.
    if (HasFailure()) break;
  }
  // The observer refers to the local list `told`, so it must be gone before this test returns.
  rt::db::setStoreTakenBack(before);
  // Shows that at least one cut fell where the next start had to finish the work; otherwise that
  // path would not have been tested.
  EXPECT_GT(finished, 0u) << "no cut fell among the renames";
}

}  // namespace
}  // namespace shell
