#include "shell/startup_exchange.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"
#include "rt/expr/registry.h"
#include "rt/os/file.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "rt/os/temporary_root_testing.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"
#include "shell/startup.h"
#include "shell/transfer_set.h"
#include "tables/installation.h"

namespace shell {
namespace {

using Flags = std::vector<std::string>;

constexpr const char* kTransfer = "T:\\QIRA\\BA\\";
constexpr const char* kPickUp = "T:\\QIRA\\BA\\QZ\\";
constexpr const char* kStaging = "C:\\QIRA\\QZ\\";

// The TTFLAG of every record of a tracking table; {} when it is missing.
Flags flags(const std::string& table) {
  if (!rt::os::fileExists(table)) return {};
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use(table));
  Flags values;
  for (area.goTop(); !area.eof(); area.skip()) values.push_back(rt::trim(area.get("TTFLAG").text()));
  area.close();
  return values;
}

// A flag as the upload leaves it: "1", sent, at the station's position 14.
std::string sent(const std::string& flag) { return rt::padRight(flag, 13) + "1"; }

// What the merge found staged, as the routine that applies it sees it.
Flags& staged() {
  static Flags values;
  return values;
}

// A station whose transfer directory lies on the head-office drive T:, with
// empty tracking tables kept aside as the pattern of a transfer set.
class StartUpExchange : public testing::ShellTest {
 protected:
  StartUpExchange() {
    std::filesystem::create_directories(root_.path() / "T" / "QIRA" / "BA" / "QZ");
    EXPECT_TRUE(rt::os::makeDirectory("C:\\LEER"));
    for (const std::string& file : transferFiles())
      EXPECT_TRUE(rt::os::copyFile("C:\\QIRA\\" + file, "C:\\LEER\\" + file));
    setSettings({{"netver", "T:\\QIRA\\"}, {"qzver", kTransfer}});
    staged().clear();
    rt::expr::routines().add("TTSerSat", [](std::vector<rt::Value>& arguments) {
      staged() = flags(arguments.at(0).text() + "tbest.dbf");
      return rt::Value();
    });
  }

  // The seven transfer files in a folder, each table with `count` records.
  void transferSet(const std::string& folder, const std::string& flag, int count) {
    EXPECT_TRUE(rt::os::makeDirectory(folder));
    for (const std::string& file : transferFiles()) EXPECT_TRUE(rt::os::copyFile("C:\\LEER\\" + file, folder + file));
    for (std::size_t i = 0; i < 5; ++i) addRecords(folder + transferFiles()[i], flag, count);
  }
  void ownRecords(const std::string& flag, int count) {
    for (std::size_t i = 0; i < 5; ++i) addRecords("C:\\QIRA\\" + transferFiles()[i], flag, count);
  }
  void addRecords(const std::string& table, const std::string& flag, int count) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use(table));
    for (int n = 0; n < count; ++n) {
      EXPECT_TRUE(area.appendBlank());
      area.put("TTFLAG", flag);
    }
    area.close();
  }
  // The key after a notice of why no set came in: the start asks whether the
  // connection stays, no second notice of nothing to merge between.
  void thenTheConnectionQuestion() {
    console_.look([this] {
      std::string shown;
      for (const std::string& row : screen()) shown += row + "\n";
      EXPECT_NE(shown.find("Verbindung nach QZ..."), std::string::npos) << shown;
      EXPECT_EQ(shown.find("zum Eingliedern"), std::string::npos) << shown;
    });
    readAndEnter();
  }
  // The station's article table holds ALT1; a new one with NEU1 besides waits in the transfer directory.
  void newArticleTableWaiting() {
    append("art", {{{"art_lei", "ALT1"}}});
    EXPECT_TRUE(rt::os::copyFile("C:\\QIRA\\art.dbf", "C:\\LEER\\art.dbf"));
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\LEER\\art.dbf"));
    EXPECT_TRUE(area.appendBlank());
    area.put("art_lei", std::string("NEU1"));
    area.close();
    std::filesystem::create_directories(root_.path() / "T" / "QIRA" / "BA" / "artneu");
    EXPECT_TRUE(rt::os::copyFile("C:\\LEER\\art.dbf", "T:\\QIRA\\BA\\artneu\\artneu.dbf"));
  }
};

TEST_F(StartUpExchange, UploadsDownloadsStagesOwnRecordsAfterTheHeadOfficesAndMerges) {
  ownRecords("eigen", 3);
  transferSet(kPickUp, "zentrale", 2);
  readAndEnter(3);  // transfer, send, fetch
  // The last question stands alone: nothing the steps before wrote stays behind it.
  std::string behind;
  console_.look([&] {
    for (int row = 0; row < 25; ++row) behind += screenLine(row) + "\n";
  });
  readAndEnter();  // keep the connection
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(behind.find("Verbindung nach QZ..."), std::string::npos) << behind;
  EXPECT_EQ(behind.find("fertig!"), std::string::npos) << behind;
  EXPECT_EQ(flags(std::string(kTransfer) + "tbest.dbf"), (Flags{"eigen", "eigen", "eigen"}));
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\SERVER\\tbest.dbf")) << "the station's tables are backed up first";
  EXPECT_EQ(staged(), (Flags{"zentrale", "zentrale", sent("eigen"), sent("eigen"), sent("eigen")}));
  EXPECT_EQ(flags("C:\\QIRA\\tvers.dbf"), Flags{}) << "uploaded, so emptied";
  EXPECT_FALSE(rt::os::fileExists(std::string(kPickUp) + "tbest.dbf"));
  EXPECT_TRUE(rt::os::listFiles(std::string(kStaging) + "*.*").empty());
}

// A store this station was cut off in (tracking records written, the end not
// reached) is taken back at the next start before anything is uploaded, and
// the clerk is told which store it was and what was given back.
TEST_F(StartUpExchange, AStoreCutOffIsTakenBackAndToldBeforeTheUpload) {
  EngineSetup();
  ownRecords("eigen", 3);
  const pid_t cut = rt::db::testing::spawn([] {
    rt::db::Transaction store("Rechnung zu Auftrag 4711");
    rt::db::WorkArea& tracking = rt::db::area(1);
    if (!tracking.use("C:\\QIRA\\tbest")) return 1;
    for (int n = 0; n < 3; ++n) {
      if (!tracking.appendBlank()) return 1;
      tracking.put("TTFLAG", "halb");
    }
    tracking.close();
    // Killed once its records are on their file, before its journal goes.
    static bool written = false;
    rt::os::setChangeHook([](const std::filesystem::path& changed) {
      if (rt::upper(changed.filename().string()) == "TBEST.DBF") written = true;
      if (written && changed.extension() == ".JNL") ::kill(::getpid(), SIGKILL);
    });
    store.commit();
    return 0;
  });
  ASSERT_EQ(rt::db::testing::exitCode(cut), -1);
  std::vector<std::string> told;
  console_.look([&] { told = screen(); });
  readAndEnter();   // the message
  readAndEnter(4);  // transfer, send, fetch, keep the connection
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  const auto shown = [&](const std::string& text) {
    return std::any_of(told.begin(), told.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  };
  for (const char* text : {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "(15.03.2024 08:00) wurde unterbrochen.",
                           "Sie ist ganz zurückgenommen:", "3 Sätze in C:\\QIRA\\tbest.DBF"})
    EXPECT_TRUE(shown(text)) << text << " in " << ::testing::PrintToString(told);
  EXPECT_EQ(flags(std::string(kTransfer) + "tbest.dbf"), (Flags{"eigen", "eigen", "eigen"}));
  rt::db::setStoreTakenBack({});
}

// The station's backup and the fetch from the pick-up directory count their
// files from the first, out of all they copy; the lines go with them.
TEST_F(StartUpExchange, TheCopiesShowHowManyFilesAreDoneOutOfAll) {
  ownRecords("eigen", 3);
  transferSet(kPickUp, "zentrale", 2);
  readAndEnter(4);
  const auto watching =
      std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13), kTransferProgress.row);
  rt::setClock(watching);
  startUpExchange("L");
  rt::setClock(clock_);
  // term.dbf is copied twice, as term and as one of t*.
  const std::string backedUp = std::to_string(rt::os::listFiles("C:\\QIRA\\SERVER\\*.*").size() + 1);
  for (const std::string& total : {backedUp, std::to_string(transferFiles().size())})
    for (const char* done : {"0", "1"}) {
      const std::string line = "Bitte warten ... " + std::string(total.size() - 1, ' ') + done + " von " + total;
      EXPECT_TRUE(watching->seen().contains(line)) << line << " in " << ::testing::PrintToString(watching->seen());
    }
  EXPECT_EQ(screenLine(kTransferProgress.row), "");
}

TEST_F(StartUpExchange, AnEarlierUploadIsAppendedToAndOnlyAnUploadEmptiesTheStation) {
  struct Case {
    int ownCount;
    bool earlierUpload;
    Flags uploaded;
    Flags stationAfter;
    std::string ownStaged;
  };
  const Case cases[] = {
      {1, false, {}, {"eigen"}, "eigen"},              // one record is no data: no upload, nothing emptied
      {1, true, {"alt", "eigen"}, {}, sent("eigen")},  // an upload waiting is appended to without a question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlierUpload);
    static_cast<void>(rt::os::eraseFiles(std::string(kTransfer) + "*.*"));
    for (const std::string& file : transferFiles())
      EXPECT_TRUE(rt::os::copyFile("C:\\LEER\\" + file, "C:\\QIRA\\" + file));
    if (c.earlierUpload) transferSet(kTransfer, "alt", 1);
    ownRecords("eigen", c.ownCount);
    transferSet(kPickUp, "zentrale", 1);
    readAndEnter(3);
    startUpExchange("L");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(flags(std::string(kTransfer) + "tbest.dbf"), c.uploaded);
    EXPECT_EQ(flags("C:\\QIRA\\tbest.dbf"), c.stationAfter);
    EXPECT_EQ(staged(), (Flags{"zentrale", c.ownStaged}));
  }
}

TEST_F(StartUpExchange, AnInterruptedDownloadLosesNothing) {
  transferSet(kStaging, "alt", 2);  // staged by a run that ended before the merge
  transferSet(kPickUp, "zentrale", 2);
  transferSet("C:\\QIRA\\QZ_NEU\\", "halb", 1);  // left by a download that broke off
  {
    tables::testing::OtherStation other([] {
      rt::db::OpenOptions exclusive;
      exclusive.exclusive = true;
      return rt::db::area(1).use("C:\\QIRA\\QZ_NEU\\tvv.dbf", exclusive);
    });
    ASSERT_TRUE(other.holding());
    readAndEnter(3);  // transfer, fetch, repeat after the incomplete download
    EXPECT_THROW(startUpExchange("L"), rt::console::testing::ScriptExhausted);
    EXPECT_EQ(screenLine(5), "     Es sind nicht alle Daten aus dem Zentralserver in QZ übertragen worden!");
    EXPECT_EQ(flags(std::string(kStaging) + "tbest.dbf"), (Flags{"alt", "alt"}));
    EXPECT_EQ(flags(std::string(kPickUp) + "tvv.dbf"), (Flags{"zentrale", "zentrale"}));
  }
  readAndEnter(3);
  startUpExchange("L");
  EXPECT_EQ(staged(), (Flags{"alt", "alt", "zentrale", "zentrale"}));
}

TEST_F(StartUpExchange, AStagingFolderThatTakesNothingLeavesTheDownloadInThePickUpDirectory) {
  ownRecords("eigen", 2);
  transferSet(kPickUp, "zentrale", 2);
  std::filesystem::remove_all(root_.path() / "C" / "QIRA" / "QZ");
  readAndEnter(3);  // transfer, send, fetch
  EXPECT_THROW(startUpExchange("L"), rt::console::testing::ScriptExhausted);
  EXPECT_EQ(screenLine(5), "     Die Daten aus QZ ließen sich nicht nach c:\\qira\\qz\\ übernehmen!");
  EXPECT_EQ(flags(std::string(kPickUp) + "tbest.dbf"), (Flags{"zentrale", "zentrale"}));
  EXPECT_EQ(flags("C:\\QIRA\\QZ_NEU\\tbest.dbf"), (Flags{"zentrale", "zentrale"}));

  // The next start, the folder there again, takes it all up; what went up
  // does not go again once the head office has collected it.
  std::filesystem::create_directories(root_.path() / "C" / "QIRA" / "QZ");
  static_cast<void>(rt::os::eraseFiles(std::string(kTransfer) + "*.*"));
  readAndEnter(3);  // transfer, fetch, keep the connection
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(staged(), (Flags{"zentrale", "zentrale", sent("eigen"), sent("eigen")}));
  EXPECT_FALSE(rt::os::fileExists(std::string(kPickUp) + "tbest.dbf"));
  EXPECT_FALSE(rt::os::fileExists(std::string(kTransfer) + "tbest.dbf"));
  EXPECT_EQ(flags("C:\\QIRA\\tbest.dbf"), Flags{});
}

TEST_F(StartUpExchange, AFailedUploadKeepsTheStationsRecordsAndSendsWhatIsLeftNextTime) {
  ownRecords("eigen", 2);
  transferSet(kPickUp, "zentrale", 1);
  // Something in the way of the second file on the share.
  const std::filesystem::path blocker = root_.path() / "T" / "QIRA" / "BA" / "tvv.dbf";
  std::filesystem::create_directories(blocker);
  readAndEnter(2);  // transfer, send
  EXPECT_THROW(startUpExchange("L"), rt::console::testing::ScriptExhausted);
  EXPECT_EQ(screenLine(5), "     Die T-Dateien ließen sich nicht vollständig nach QZ kopieren!");
  EXPECT_EQ(screenLine(6), "     Nicht übertragen: T:\\QIRA\\BA\\tvv.dbf");
  EXPECT_EQ(flags(std::string(kTransfer) + "tbest.dbf"), (Flags{"eigen", "eigen"})) << "what went up stays";

  readAndEnter(4);  // transfer, the message, fetch, keep the connection
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(staged(), (Flags{"zentrale", sent("eigen"), sent("eigen")}));
  EXPECT_EQ(flags("C:\\QIRA\\tbest.dbf"), (Flags{sent("eigen"), sent("eigen")}))
      << "not uploaded, so kept; they wait in the outgoing set";

  std::filesystem::remove(blocker);
  readAndEnter();
  console_.hesitate().type(" ");
  readAndEnter();
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(flags(std::string(kTransfer) + "tbest.dbf"), (Flags{"eigen", "eigen"})) << "no second time";
  EXPECT_EQ(flags(std::string(kTransfer) + "tvv.dbf"), (Flags{"eigen", "eigen"}));
}

// The station's three records of each table and the head office's folder
// holding three of its own: what the folder holds, table by table.
class UploadOnce : public StartUpExchange {
 protected:
  UploadOnce() {
    ownRecords("eigen", 3);
    transferSet(kTransfer, "alt", 3);
  }
  static std::string counts() {
    std::string text;
    for (std::size_t i = 0; i < kTrackingTables; ++i) {
      text += i == 0 ? "" : " ";
      try {
        text += std::to_string(flags(std::string(kTransfer) + transferFiles()[i]).size());
      } catch (const rt::Error&) {
        text += "-";
      }
    }
    return text;
  }
  // Every record once: the folder's first, then the station's; the station's
  // marked sent, nothing left waiting in the outgoing folder.
  void expectEachOnce() {
    const Flags once = {"alt", "alt", "alt", "eigen", "eigen", "eigen"};
    for (std::size_t i = 0; i < kTrackingTables; ++i) {
      EXPECT_EQ(flags(std::string(kTransfer) + transferFiles()[i]), once) << transferFiles()[i];
      EXPECT_EQ(flags("C:\\QIRA\\" + transferFiles()[i]), Flags(3, sent("eigen"))) << transferFiles()[i];
    }
    EXPECT_TRUE(AllFilesExist(transferFiles(), kTransfer));
    EXPECT_EQ(rt::os::listFiles("C:\\QIRA\\QZ_AUS\\*.*").size(), 0u);
    EXPECT_EQ(rt::os::listFiles(std::string(kTransfer) + "*_*.*").size(), 0u) << "no scratch file stays";
  }
  // What an upload changes, as it is now, and put back as it was: the
  // station's transfer files, its exchange folders, the drive T:.
  std::filesystem::path keep() {
    const std::filesystem::path snapshot = root_.path() / "vorher";
    std::filesystem::create_directories(snapshot / "C");
    for (const std::string& file : transferFiles()) {
      const std::filesystem::path host = rt::os::hostPath("C:\\QIRA\\" + file);
      std::filesystem::copy_file(host, snapshot / "C" / host.filename());
    }
    std::filesystem::copy(root_.path() / "T", snapshot / "T", std::filesystem::copy_options::recursive);
    return snapshot;
  }
  void restore(const std::filesystem::path& snapshot) {
    const std::filesystem::path station = root_.path() / "C" / "QIRA";
    for (const char* folder : {"QZ", "QZ_AUS", "QZ_NEU"}) std::filesystem::remove_all(station / folder);
    std::filesystem::copy(snapshot / "C", station,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(root_.path() / "T");
    std::filesystem::copy(snapshot / "T", root_.path() / "T", std::filesystem::copy_options::recursive);
  }
  // A start that sends: transfer, nothing to fetch or stage, keep the connection.
  void start() {
    readAndEnter(3);
    try {
      startUpExchange("L");
    } catch (const rt::console::testing::ScriptExhausted&) {
      ADD_FAILURE() << ::testing::PrintToString(screen());
    }
    EXPECT_TRUE(console_.scriptDone());
  }
};

// The upload shows how far it is from its first record, out of the station's
// records, first while it takes them, then while it sends them; the line
// goes with it.
TEST_F(UploadOnce, ShowsHowFarItIsOutOfTheStationsRecords) {
  EUROV();
  rt::db::closeAll();
  const auto watching =
      std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13), kTransferProgress.row);
  rt::setClock(watching);
  EXPECT_EQ(sendUnsent("", kTransfer), std::nullopt);
  rt::setClock(clock_);
  EXPECT_TRUE(watching->seen().contains("Bitte warten ...  1 von 15")) << ::testing::PrintToString(watching->seen());
  EXPECT_EQ(screenLine(kTransferProgress.row), "");
  expectEachOnce();
}

// While another station of the site sends into the folder, the upload waits
// a while, then keeps the set for the next start, which sends it once.
TEST_F(UploadOnce, WhileAnotherStationSendsIntoTheFolderTheSetWaitsForTheNextStart) {
  EUROV();
  rt::db::closeAll();
  {
    tables::testing::OtherStation other([] { return (new FolderLock(kTransfer))->held(); });
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(sendUnsent("", kTransfer), std::string(kTransfer));
    EXPECT_EQ(counts(), "3 3 3 3 3");
  }
  EXPECT_EQ(sendUnsent("", kTransfer), std::nullopt);
  expectEachOnce();
}

// The start that met another station sending says so, and the next start sends the set.
TEST_F(UploadOnce, TheStartSaysThatAnotherStationIsSendingAndThatTheSetGoesAtTheNextStart) {
  std::vector<std::string> said;
  {
    tables::testing::OtherStation other([] { return (new FolderLock(kTransfer))->held(); });
    ASSERT_TRUE(other.holding());
    readAndEnter();
    console_.look([&] { said = {screenLine(5), screenLine(6)}; });
    readAndEnter(3);  // the message, nothing staged, keep the connection
    EXPECT_NO_THROW(startUpExchange("L"));
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(counts(), "3 3 3 3 3");
  }
  EXPECT_EQ(said, (std::vector<std::string>{"     Eine andere Station sendet gerade ihre T-Dateien nach QZ.",
                                            "     Die T-Dateien dieses PCs werden beim nächsten Start übertragen."}));
  start();
  expectEachOnce();
}

// One file of the head office's folder that cannot be written or opened: the
// start says which, in its drive path, goes on, and keeps what did not go for
// the next start; what went does not go again.
TEST_F(UploadOnce, AFileOfTheFolderThatCannotBeWrittenOrOpenedStopsNothingAndTheNextStartSendsTheRestOnce) {
  const std::filesystem::path folder = root_.path() / "T" / "QIRA" / "BA";
  ASSERT_TRUE(std::filesystem::exists(folder / "tbest.dbf"));
  const std::filesystem::path snapshot = keep();
  struct Case {
    std::string file;
    bool damaged;  // else unchangeable
  };
  std::vector<Case> cases = {{"tvv.dbf", true}, {"tvers.dbf", true}};
  for (const std::string& file : transferFiles()) cases.push_back({file, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.damaged ? " damaged" : " unchangeable"));
    restore(snapshot);
    const std::string kept = root_.read("T/QIRA/BA/" + c.file);
    if (c.damaged) {
      root_.write("T/QIRA/BA/" + c.file, "kaputt");
    } else if (!rt::os::testing::setUnchangeable(folder / c.file, true)) {
      GTEST_SKIP() << "files cannot be made unchangeable here";
    }
    // A memo file fails with its table.
    const std::string table = c.file.substr(0, c.file.find('.')) + ".dbf";
    std::vector<std::string> said;
    readAndEnter();
    console_.look([&] { said = {screenLine(5), screenLine(6), screenLine(7)}; });
    readAndEnter(3);  // the message, nothing staged, keep the connection
    EXPECT_NO_THROW(startUpExchange("L"));
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(said, (std::vector<std::string>{"     Die T-Dateien ließen sich nicht vollständig nach QZ kopieren!",
                                              "     Nicht übertragen: T:\\QIRA\\BA\\" + table,
                                              "     Sie bleiben im PC und werden beim nächsten Start übertragen."}));
    std::cout << c.file << (c.damaged ? " damaged" : " unchangeable") << ": " << counts() << "\n";
    if (c.damaged)
      root_.write("T/QIRA/BA/" + c.file, kept);
    else
      ASSERT_TRUE(rt::os::testing::setUnchangeable(folder / c.file, false));
    start();
    std::cout << "  next start: " << counts() << "\n";
    expectEachOnce();
  }
}

// The upload killed before its changes to files in turn (each of the first
// ones and of each kind, then every few of the repeated ones): the next
// start's upload sends what is left, each record reaching the head office's
// folder once. The changes of the station's side, then those of the folder's,
// each in parts that are tests of their own.
class KilledUpload : public UploadOnce {
 protected:
  // The changes an uninterrupted start makes, by file; the first of the
  // folder's.
  std::vector<std::filesystem::path> changesOfAnUpload(const std::filesystem::path& snapshot) {
    EUROV();
    rt::db::closeAll();
    rt::db::testing::killBeforeChange(0);
    EXPECT_EQ(sendUnsent("", kTransfer), std::nullopt);
    const std::vector<std::filesystem::path> changes = rt::db::testing::changesNoted();
    restore(snapshot);
    return changes;
  }
  // The first change, counted from 1, at or after `from` whose file `found` accepts.
  static std::size_t firstChange(const std::vector<std::filesystem::path>& changes, std::size_t from,
                                 const std::function<bool(const std::filesystem::path&)>& found) {
    for (std::size_t n = from; n <= changes.size(); ++n)
      if (found(changes[n - 1])) return n;
    ADD_FAILURE() << "no such change";
    return changes.size() + 1;
  }
  std::size_t firstInFolder(const std::vector<std::filesystem::path>& changes) {
    const std::string folder = (root_.path() / "T").string();
    return firstChange(changes, 1,
                       [&folder](const std::filesystem::path& file) { return file.string().starts_with(folder); });
  }
  // Kills before the `part`-th of `parts` of the upload's changes to cut at
  // from `first` to `last`, each in turn; the next start's upload sends what is left.
  void killEachOfPart(const std::filesystem::path& snapshot, const std::vector<std::filesystem::path>& changes,
                      std::size_t first, std::size_t last, std::size_t part, std::size_t parts) {
    std::vector<std::size_t> points;
    for (const std::size_t point : rt::db::testing::writesToCut(changes))
      if (point >= first && point <= last) points.push_back(point);
    for (const std::size_t killedAt : rt::db::testing::partOf(points, part, parts)) {
      if (HasFailure()) break;
      SCOPED_TRACE("killed before change " + std::to_string(killedAt) + " of " + std::to_string(changes.size()));
      restore(snapshot);
      const pid_t station = rt::db::testing::spawn([&] {
        rt::db::testing::killBeforeChange(killedAt);
        return sendUnsent("", kTransfer) ? 1 : 0;
      });
      EXPECT_EQ(rt::db::testing::exitCode(station), -1);
      const std::string killed = counts();
      EXPECT_EQ(sendUnsent("", kTransfer), std::nullopt);
      std::cout << "kill point " << killedAt << ": " << killed << " -> " << counts() << std::endl;
      expectEachOnce();
    }
  }
};

// The station's side in three parts.
class KilledUploadOnTheStationsSide : public KilledUpload, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(KilledUploadOnTheStationsSide, WhileTheStationsRecordsJoinTheOutgoingSet) {
  const std::filesystem::path snapshot = keep();
  const std::vector<std::filesystem::path> changes = changesOfAnUpload(snapshot);
  killEachOfPart(snapshot, changes, 1, firstInFolder(changes) - 1, GetParam(), 3);
}

INSTANTIATE_TEST_SUITE_P(Thirds, KilledUploadOnTheStationsSide, ::testing::Values(0u, 1u, 2u));

// The folder's side in three parts.
class KilledUploadInTheFolder : public KilledUpload, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(KilledUploadInTheFolder, WhileTheOutgoingSetGoesToTheFolder) {
  const std::filesystem::path snapshot = keep();
  const std::vector<std::filesystem::path> changes = changesOfAnUpload(snapshot);
  const std::size_t inFolder = firstInFolder(changes);
  EXPECT_GT(changes.size() - inFolder, 20u) << "kill points in the folder's part";
  killEachOfPart(snapshot, changes, inFolder, changes.size(), GetParam(), 3);
}

INSTANTIATE_TEST_SUITE_P(Thirds, KilledUploadInTheFolder, ::testing::Values(0u, 1u, 2u));

// A flag as a second station of the site, at position 15, leaves it.
std::string sentBySecond(const std::string& flag) { return rt::padRight(flag, 14) + "1"; }

// Two stations of one site send into one transfer directory. The station is
// cut off at each change from its first in the folder until its case table
// there is in place and out of its outgoing set; the second station then
// sends its own set; the first starts again. Every record reaches the folder
// once, each station's own marked sent at its own place.
TEST_F(KilledUpload, ASecondStationSendingMeanwhileTakesNothingOfTheFirstsSet) {
  const std::filesystem::path other = root_.path() / "B";
  const std::filesystem::path otherStation = other / "C" / "QIRA";
  const std::filesystem::path otherPristine = other / "vorher";
  std::filesystem::create_directories(other / "C");
  std::filesystem::copy(root_.path() / "C" / "QIRA", otherStation, std::filesystem::copy_options::recursive);
  root_.write("B/drives.conf", "T=" + (root_.path() / "T").string() + "\n");
  // The second station's program, on its own installation.
  const auto secondStation = [&other](const std::function<bool()>& work) {
    return rt::db::testing::exitCode(rt::db::testing::spawn([&other, &work] {
      rt::db::closeAll();
      rt::os::setRoot(other);
      rt::os::setDefaultDirectory("C:\\QIRA\\");
      return work() ? 0 : 1;
    }));
  };
  ASSERT_EQ(secondStation([this] {
              setSettings({{"system", "15"}});
              for (std::size_t i = 0; i < kTrackingTables; ++i) {
                rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
                if (!area.use("C:\\QIRA\\" + transferFiles()[i], {.exclusive = true})) return false;
                area.zap();
                area.close();
                addRecords("C:\\QIRA\\" + transferFiles()[i], "andere", 3);
              }
              return true;
            }),
            0);
  std::filesystem::copy(otherStation, otherPristine, std::filesystem::copy_options::recursive);

  const std::filesystem::path snapshot = keep();
  const std::vector<std::filesystem::path> changes = changesOfAnUpload(snapshot);
  const std::size_t first = firstInFolder(changes);
  const std::filesystem::path outgoing = rt::os::hostPath("C:\\QIRA\\QZ_AUS\\tbest.dbf");
  const std::size_t last =
      firstChange(changes, first, [&outgoing](const std::filesystem::path& file) { return file == outgoing; });
  Flags due = {"alt", "alt", "alt", "andere", "andere", "andere", "eigen", "eigen", "eigen"};
  for (std::size_t killedAt = first; killedAt <= last; ++killedAt) {
    SCOPED_TRACE("killed before change " + std::to_string(killedAt) + ", " + changes[killedAt - 1].string());
    restore(snapshot);
    std::filesystem::remove_all(otherStation);
    std::filesystem::copy(otherPristine, otherStation, std::filesystem::copy_options::recursive);
    const pid_t station = rt::db::testing::spawn([&] {
      rt::db::testing::killBeforeChange(killedAt);
      return sendUnsent("", kTransfer) ? 1 : 0;
    });
    ASSERT_EQ(rt::db::testing::exitCode(station), -1);
    EXPECT_EQ(secondStation([] {
                EUROV();
                rt::db::closeAll();
                return !sendUnsent("", kTransfer);
              }),
              0);
    EXPECT_EQ(sendUnsent("", kTransfer), std::nullopt);
    std::cout << "kill point " << killedAt << ": " << counts() << std::endl;
    for (std::size_t i = 0; i < kTrackingTables; ++i) {
      Flags arrived = flags(std::string(kTransfer) + transferFiles()[i]);
      std::sort(arrived.begin(), arrived.end());
      EXPECT_EQ(arrived, due) << transferFiles()[i];
      EXPECT_EQ(flags("C:\\QIRA\\" + transferFiles()[i]), Flags(3, sent("eigen"))) << transferFiles()[i];
      EXPECT_EQ(flags((otherStation / transferFiles()[i]).string()), Flags(3, sentBySecond("andere")))
          << transferFiles()[i];
    }
    EXPECT_EQ(rt::os::listFiles(std::string(kTransfer) + "*_*.*").size(), 0u) << "no scratch file stays";
    EXPECT_EQ(rt::os::listFiles("C:\\QIRA\\QZ_AUS\\*.*").size(), 0u);
    if (HasFailure()) break;
  }
}

// Starts before the head office collects the uploads add only what is new.
TEST_F(StartUpExchange, EachRecordGoesUpOnce) {
  ownRecords("eigen", 3);
  readAndEnter(4);  // transfer, send, keep the connection, nothing staged
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(flags(std::string(kTransfer) + "tauftr.dbf"), (Flags{"eigen", "eigen", "eigen"}));
  ownRecords("neu", 3);
  readAndEnter(3);  // transfer, keep the connection, nothing staged
  startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  const Flags once = {"eigen", "eigen", "eigen", "neu", "neu", "neu"};
  EXPECT_EQ(flags(std::string(kTransfer) + "tauftr.dbf"), once);
  readAndEnter(3);
  startUpExchange("L");
  EXPECT_EQ(flags(std::string(kTransfer) + "tauftr.dbf"), once);
  EXPECT_EQ(flags("C:\\QIRA\\tauftr.dbf"),
            (Flags{sent("eigen"), sent("eigen"), sent("eigen"), sent("neu"), sent("neu"), sent("neu")}))
      << "nothing staged, so kept";
}

TEST_F(StartUpExchange, StagedFilesThatStayAfterTheMergeAreReported) {
  transferSet(kStaging, "alt", 1);
  tables::testing::OtherStation other([] { return rt::db::area(1).use("C:\\QIRA\\QZ\\tvv.dbf"); });
  ASSERT_TRUE(other.holding());
  setSettings({{"netver", "T:\\QIRA\\"}, {"qzver", "X:\\FEHLT\\"}});
  EXPECT_THROW(startUpExchange("L"), rt::console::testing::ScriptExhausted);
  EXPECT_EQ(staged(), Flags{"alt"});
  EXPECT_EQ(screenLine(5), "     Die eingegliederten Daten ließen sich in c:\\qira\\qz\\ nicht löschen!");
}

TEST_F(StartUpExchange, ADistributionAtWorkOrBrokenOffLeavesThePickUpDirectoryForTheNextStart) {
  for (const bool brokenOff : {false, true}) {
    SCOPED_TRACE(brokenOff ? "broken off" : "at work");
    static_cast<void>(rt::os::eraseFiles(std::string(kTransfer) + "*.*"));
    transferSet(kPickUp, "zentrale", 1);
    std::unique_ptr<tables::testing::OtherStation> distribution;
    if (brokenOff)
      PickUpLock(kPickUp).markDelivery(true);
    else
      distribution = std::make_unique<tables::testing::OtherStation>([] { return (new PickUpLock(kPickUp))->held(); });
    std::vector<std::string> said;
    readAndEnter();  // transfer
    console_.look([&] { said = {screenLine(5), screenLine(6)}; });
    readAndEnter();  // the message
    thenTheConnectionQuestion();
    startUpExchange("L");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(said, brokenOff ? (std::vector<std::string>{
                                    "     Die Zentrale hat ihre Daten nicht vollständig nach QZ gebracht!",
                                    "     Der Satz T-Dateien in QZ ist unvollständig und wird nicht übernommen."})
                              : (std::vector<std::string>{"     Die Zentrale bringt gerade Daten nach QZ!",
                                                          "     Sie werden beim nächsten Start abgeholt."}));
    EXPECT_EQ(flags(std::string(kPickUp) + "tbest.dbf"), Flags{"zentrale"});
    EXPECT_FALSE(rt::os::fileExists(std::string(kStaging) + "tbest.dbf"));
    EXPECT_TRUE(staged().empty());
  }
  PickUpLock(kPickUp).markDelivery(false);
  readAndEnter(3);
  startUpExchange("L");
  EXPECT_EQ(staged(), Flags{"zentrale"});
  EXPECT_FALSE(rt::os::fileExists(std::string(kPickUp) + "tbest.dbf"));
}

// A received set with a file that does not read, a torn record or zero bytes
// where a value stands, in the pick-up directory or left staged by an earlier
// start: the file is named as the clerk knows it, the set put aside whole
// beside its folder, and the start goes on; the next start takes a sound set
// as ever.
TEST_F(StartUpExchange, AReceivedSetThatDoesNotReadIsPutAsideAndTheStartGoesOn) {
  struct Case {
    const char* folder;  // where the set lies
    const char* file;
    std::function<void(const std::filesystem::path&)> damage;
    const char* aside;
    int records = 2;  // in each table of the set
  };
  const auto cut = [](std::uintmax_t size) {
    return [size](const std::filesystem::path& file) { std::filesystem::resize_file(file, size); };
  };
  // The table's head and its first record, as the header's bytes 8 to 11 give them.
  const auto firstRecord = [this](const std::filesystem::path& file) {
    const std::string bytes = root_.read(std::filesystem::relative(file, root_.path()));
    const auto word = [&bytes](std::size_t at) {
      return static_cast<std::uintmax_t>(static_cast<unsigned char>(bytes[at])) +
             256 * static_cast<std::uintmax_t>(static_cast<unsigned char>(bytes[at + 1]));
    };
    return word(8) + word(10);
  };
  // The header counting `by` records fewer than the file holds.
  const auto countShort = [this](std::uint32_t by) {
    return [this, by](const std::filesystem::path& file) {
      const std::string bytes = root_.read(std::filesystem::relative(file, root_.path()));
      std::uint32_t count = 0;
      for (int at = 7; at >= 4; --at) count = count * 256 + static_cast<unsigned char>(bytes[at]);
      rt::db::testing::setRecordCount(file, count - by);
    };
  };
  const auto appended = [](std::string_view tail) {
    return [tail](const std::filesystem::path& file) {
      std::ofstream(file, std::ios::binary | std::ios::app)
          .write(tail.data(), static_cast<std::streamsize>(tail.size()));
    };
  };
  // The address's code and the start of its name, which read as blanks.
  const auto textsZeroed = [](const std::filesystem::path& file) { rt::db::testing::zeroRecordBytes(file, 2, 1, 20); };
  const Case cases[] = {
      {kPickUp, "tauftr.dbf", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 6); },
       "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
      {kPickUp, "tbest.dbf", [&](const std::filesystem::path& file) { cut(firstRecord(file))(file); },
       "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
      {kPickUp, "tbest.dbt", cut(512), "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
      {kStaging, "tbest.dbt", cut(512), "C:\\QIRA\\QZ_DEFEKT1\\"},
      {kPickUp, "tvers.dbf", textsZeroed, "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
      {kStaging, "tvers.dbf", textsZeroed, "C:\\QIRA\\QZ_DEFEKT1\\"},
      {kPickUp, "tvv.dbf", countShort(1), "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
      {kPickUp, "tvv.dbf", countShort(100), "T:\\QIRA\\BA\\QZ_DEFEKT1\\", 102},
      {kStaging, "tvbest.dbf", countShort(1), "C:\\QIRA\\QZ_DEFEKT1\\"},
      {kPickUp, "tauftr.dbf", appended("\x1A\x1A"), "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
      {kStaging, "tbest.dbf", appended("Rest"), "C:\\QIRA\\QZ_DEFEKT1\\"},
      {kPickUp, "tvers.dbf", [&](const std::filesystem::path& file) { cut(firstRecord(file) + 7)(file); },
       "T:\\QIRA\\BA\\QZ_DEFEKT1\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + c.file);
    for (const char* folder : {"T/QIRA/BA", "C/QIRA/QZ", "C/QIRA/QZ_DEFEKT1"})
      std::filesystem::remove_all(root_.path() / folder);
    std::filesystem::create_directories(root_.path() / "T" / "QIRA" / "BA" / "QZ");
    std::filesystem::create_directories(root_.path() / "C" / "QIRA" / "QZ");
    staged().clear();
    transferSet(c.folder, "zentrale", c.records);
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use(std::string(c.folder) + "tbest", {.exclusive = true}));
    for (area.goTop(); !area.eof(); area.skip()) area.put("NOTIZ", std::string("Notiz der Zentrale"));
    area.close();
    const std::filesystem::path damaged = rt::os::hostPath(std::string(c.folder) + c.file);
    c.damage(damaged);
    const std::string bytes = root_.read(std::filesystem::relative(damaged, root_.path()));
    std::vector<std::string> said;
    const bool pickedUp = std::string(c.folder) == kPickUp;
    readAndEnter(pickedUp ? 2 : 0);  // transfer, fetch
    console_.look([&] { said = {screenLine(5), screenLine(6), screenLine(7)}; });
    readAndEnter(pickedUp ? 1 : 2);  // the message, and transfer after one left staged
    thenTheConnectionQuestion();
    EXPECT_NO_THROW(startUpExchange("L"));
    EXPECT_TRUE(console_.scriptDone());
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], std::string("     Eine erhaltene Datei ist beschädigt: ") + c.folder + c.file);
    EXPECT_EQ(said[1].find(root_.path().string()), std::string::npos) << said[1];
    EXPECT_NE(rt::trim(said[1]), "");
    EXPECT_EQ(said[2], std::string("     Der Satz T-Dateien liegt unverändert in ") + c.aside);
    EXPECT_TRUE(AllFilesExist(transferFiles(), c.aside)) << "the set is kept whole";
    EXPECT_EQ(root_.read(std::filesystem::relative(rt::os::hostPath(std::string(c.aside) + c.file), root_.path())),
              bytes);
    EXPECT_FALSE(rt::os::fileExists(std::string(c.folder) + "tbest.dbf"));
    EXPECT_FALSE(rt::os::fileExists(std::string(kStaging) + "tbest.dbf"));
    EXPECT_TRUE(staged().empty()) << "nothing merged";

    transferSet(kPickUp, "heil", 1);
    readAndEnter(3);  // transfer, fetch, keep the connection
    EXPECT_NO_THROW(startUpExchange("L"));
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(staged(), Flags{"heil"});
  }
}

TEST_F(StartUpExchange, OnANetworkDataDirectoryTheLocalTrackingTablesAreKept) {
  tables::installTables("T:\\QIRA\\");
  for (std::size_t i = 0; i < 5; ++i) addRecords("T:\\QIRA\\" + transferFiles()[i], "netz", 2);
  ownRecords("lokal", 2);
  transferSet(kPickUp, "zentrale", 1);
  setSettings({{"datver", "T:\\QIRA\\"}});
  readAndEnter(4);  // transfer, send, fetch, keep the connection
  startUpExchange("N");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(flags(std::string(kTransfer) + "tbest.dbf"), (Flags{"netz", "netz"}));
  EXPECT_EQ(staged(), (Flags{"zentrale", "lokal", "lokal"}));
  EXPECT_EQ(flags("C:\\QIRA\\tbest.dbf"), (Flags{"lokal", "lokal"})) << "never uploaded";
}

TEST_F(StartUpExchange, AnIncompletePickUpDirectoryEndsTheProgram) {
  transferSet(kPickUp, "zentrale", 1);
  static_cast<void>(rt::os::eraseFile(std::string(kPickUp) + "tvbest.dbt"));
  readAndEnter();
  console_.hesitate().type(" ");
  EXPECT_THROW(startUpExchange("L"), rt::ProgramEnd);
  EXPECT_EQ(screenLine(5), "     Es sind auf dem Zentralserver nur unvollständige Daten!");
  EXPECT_FALSE(rt::os::fileExists(std::string(kStaging) + "tbest.dbf"));
}

TEST_F(StartUpExchange, RunsOnlyForTheRightDirectories) {
  struct Case {
    const char* netver;
    const char* qzver;
  };
  for (const Case& c : {Case{"M:\\QIRA\\", kTransfer}, Case{"T:\\BEST\\", kTransfer}, Case{"T:\\QIRA\\", ""}}) {
    SCOPED_TRACE(c.netver);
    setSettings({{"netver", c.netver}, {"qzver", c.qzver}});
    transferSet(kStaging, "alt", 1);
    startUpExchange("L");
    EXPECT_EQ(screenLine(5), "");
    EXPECT_TRUE(staged().empty());
  }
}

TEST_F(StartUpExchange, ANewArticleTableIsTakenWithItsIndex) {
  newArticleTableWaiting();
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  console_.hesitate().type("n");
  readAndEnter();
  startUpExchange("L");
  EXPECT_FALSE(rt::os::fileExists("T:\\QIRA\\BA\\artneu\\artneu.dbf"));
  EXPECT_TRUE(rt::os::fileExists("T:\\QIRA\\BA\\artneu\\artzen.dbf"));
  EXPECT_TRUE(rt::os::fileExists("T:\\QIRA\\BA\\art\\artfil.dbf"));
  EXPECT_EQ(column("artalt", "art_lei"), (std::vector<std::string>{"ALT1"}));
  EXPECT_EQ(column("art", "art_lei"), (std::vector<std::string>{"ALT1", "NEU1"}));
  EXPECT_TRUE(area.use("C:\\QIRA\\art"));
  area.openIndex("C:\\QIRA\\xart_lei");
  EXPECT_TRUE(area.seek(rt::Value(std::string("NEU1"))));
  area.close();
}

// A start killed before each of its changes while it takes a new article
// table: the next start ends with the new table and an index of it, whatever
// the cut left, and nothing staged stays.
TEST_F(StartUpExchange, ANewArticleTableCutOnTheWayIsWholeAfterTheNextStart) {
  newArticleTableWaiting();
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  keepDrive();
  const std::filesystem::path transfer = root_.path() / "T";
  const std::filesystem::path transferKept = root_.path() / "T_vorher";
  std::filesystem::copy(transfer, transferKept, std::filesystem::copy_options::recursive);
  std::size_t told = 0;
  const rt::db::StoreTakenBackObserver before =
      rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack&) { ++told; });
  const auto start = [this] {
    console_.hesitate().type("n");
    readAndEnter();
    startUpExchange("L");
  };
  for (std::size_t cut = 1;; ++cut) {
    SCOPED_TRACE("killed before change " + std::to_string(cut));
    restoreDrive();
    std::filesystem::remove_all(transfer);
    std::filesystem::copy(transferKept, transfer, std::filesystem::copy_options::recursive);
    const int code = rt::db::testing::exitCode(rt::db::testing::spawn([&start, cut] {
      rt::db::testing::killBeforeChange(cut);
      start();
      return 0;
    }));
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    start();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(column("art", "art_lei"), (std::vector<std::string>{"ALT1", "NEU1"}));
    // A table still waiting after it went in is taken once more: artalt is then the new one.
    const std::vector<std::string> kept = column("artalt", "art_lei");
    EXPECT_TRUE(kept == std::vector<std::string>{"ALT1"} || kept == column("art", "art_lei"))
        << ::testing::PrintToString(kept);
    ASSERT_TRUE(area.use("C:\\QIRA\\art"));
    area.openIndex("C:\\QIRA\\xart_lei");
    EXPECT_TRUE(area.seek(rt::Value(std::string("NEU1"))));
    area.close();
    EXPECT_TRUE(rt::os::listFiles("C:\\QIRA\\*.neu").empty()) << "nothing staged stays";
    if (HasFailure()) break;
  }
  rt::db::setStoreTakenBack(before);
  EXPECT_GT(told, 0u) << "no cut fell among the renames";
}

TEST_F(StartUpExchange, ANewArticleTableWaitsWhileTheOldOneIsInUse) {
  append("art", {{{"art_lei", "ALT1"}}});
  std::filesystem::create_directories(root_.path() / "T" / "QIRA" / "BA" / "artneu");
  root_.write("T/QIRA/BA/artneu/artneu.dbf", "neu");
  rt::db::WorkArea& other = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions shared;
  shared.alias = "ANDERE";
  ASSERT_TRUE(other.use("C:\\QIRA\\art", shared));
  console_.hesitate().type("n");
  EXPECT_THROW(startUpExchange("L"), rt::console::testing::ScriptExhausted);
  EXPECT_EQ(screenLine(5), "     Die neue Artikeldatei ließ sich nicht übernehmen:");
  EXPECT_EQ(root_.read("T/QIRA/BA/artneu/artneu.dbf"), "neu");
  EXPECT_FALSE(rt::os::fileExists("T:\\QIRA\\BA\\artneu\\artzen.dbf"));
  other.close();
  EXPECT_EQ(column("art", "art_lei"), (std::vector<std::string>{"ALT1"}));
}

TEST_F(StartUpExchange, CuttingTheConnectionEndsUnlessTheHeadOfficeDriveWasOwnWork) {
  for (const char* mode : {"O", "L"}) {
    SCOPED_TRACE(mode);
    transferSet(kStaging, "alt", 1);
    console_.hesitate().type("n").hesitate().type("a");
    if (std::string(mode) == "O") {
      startUpExchange(mode);
      EXPECT_GE(console_.pausedHundredths(), 500);
      EXPECT_EQ(staged(), Flags{"alt"});
    } else {
      console_.hesitate().type(" ");
      EXPECT_THROW(startUpExchange(mode), rt::ProgramEnd);
      EXPECT_EQ(screenLine(10), "          Das Bestattungsprogramm schließt hier.");
      EXPECT_EQ(flags(std::string(kStaging) + "tbest.dbf"), Flags{"alt"}) << "kept for the next start";
    }
  }
}

}  // namespace
}  // namespace shell
