#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/console/text_console.h"
#include "rt/core/value.h"
#include "rt/db/db.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using testing::InstallationTest;
using testing::OtherStation;
using rt::console::key::Enter;

struct NameCase {
  const char* given;
  const char* table;
  const char* index;
};

TEST(OpenerNames, FollowTheDataDirectoryAndTheSettingsRule) {
  rt::memvars().set("cDatver", "M:\\QIRA\\");
  const NameCase cases[] = {
      {"mwstdat", "C:\\QIRA\\MWSTDAT", "M:\\QIRA\\mwstdat"},
      {"MWSTDAT", "C:\\QIRA\\MWSTDAT", "M:\\QIRA\\MWSTDAT"},
      {"MwStDat", "C:\\QIRA\\MWSTDAT", "M:\\QIRA\\MwStDat"},
      {"MWSTDAT.DBF", "M:\\QIRA\\MWSTDAT.DBF", "M:\\QIRA\\MWSTDAT.DBF"},
      {"C:\\QIRA\\mwstdat", "C:\\QIRA\\mwstdat", "C:\\QIRA\\mwstdat"},
      {"vv", "M:\\QIRA\\vv", "M:\\QIRA\\vv"},
      {"term.neu", "M:\\QIRA\\term.neu", "M:\\QIRA\\term.neu"},
      {"C:\\QIRA\\tbest0", "C:\\QIRA\\tbest0", "C:\\QIRA\\tbest0"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(tableName(c.given), c.table) << c.given;
    EXPECT_EQ(indexName(c.given), c.index) << c.given;
  }
  rt::memvars().releaseAll();
}

class OpenerTest : public InstallationTest {};

TEST_F(OpenerTest, ModeEOpensExclusivelyAndOtherModesFollowTheSetting) {
  const std::pair<const char*, bool> modes[] = {{"E", true}, {"EX", true}, {"e", false}, {"S", false}, {" ", false}};
  for (bool setting : {false, true}) {
    rt::db::setExclusiveUse(setting);
    for (const auto& [mode, exclusive] : modes) {
      DBaufmachen("vv", "", mode);
      EXPECT_EQ(rt::db::current().isExclusive(), exclusive || setting) << mode;
      EXPECT_EQ(rt::memvars().logical("vara"), exclusive) << mode;
      EXPECT_EQ(rt::memvars().number("upfehl"), 0);
    }
  }
}

// A station was killed while it wrote keys: the next opening that holds the
// table alone builds the index anew, and the user is told.
TEST_F(OpenerTest, AnIndexCutOffWhileWrittenIsRebuiltWithAMessage) {
  append("best", {{{"AUFTRNR", 7}, {"NAME", "Meier"}}, {{"AUFTRNR", 3}, {"NAME", "Adam"}}});
  const rt::db::IndexRebuilt before = rt::db::setIndexRebuilt({});
  tellIndexRebuilds();
  rt::db::markIndexesOutOfDate({"C:\\QIRA\\xauftrnr"});
  console_.look([this] {
    bool told = false;
    for (int row = 0; row < 25; ++row)
      told = told || screenLine(row).find("Die Indexdatei XAUFTRNR.NTX war beim Schreiben unterbrochen worden.") !=
                         std::string::npos;
    EXPECT_TRUE(told);
  });
  console_.type("\r");
  DBaufmachen("best", "xauftrnr", "S");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(rt::db::current().seek(rt::Value("     7")));
  EXPECT_EQ(rt::db::current().recNo(), 1u);
  rt::db::setIndexRebuilt(before);
}

// A station was killed while it wrote keys of a table that this one holds
// open: while this one builds the index anew a box says so, and the run goes
// on with the screen as it was.
TEST_F(OpenerTest, AnIndexCutOffWhileTheTableIsOpenIsRebuiltUnderANotice) {
  append("best", {{{"AUFTRNR", 7}, {"NAME", "Meier"}}, {{"AUFTRNR", 3}, {"NAME", "Adam"}}});
  const rt::db::IndexRebuilding before = rt::db::setIndexRebuilding({});
  tellIndexRebuilds();
  const rt::db::IndexRebuilding notice = rt::db::setIndexRebuilding({});
  std::string shown;
  rt::db::setIndexRebuilding([&](const std::filesystem::path& index, bool done) {
    notice(index, done);
    if (!done)
      for (int row = 9; row <= 13; ++row) shown += screenLine(row) + "\n";
  });
  DBaufmachen("best", "xauftrnr", "S");
  rt::console::console().write(11, 0, "Auftrag vor dem Kasten");
  rt::db::markIndexesOutOfDate({"C:\\QIRA\\xauftrnr"});

  EXPECT_TRUE(rt::db::current().seek(rt::Value("     7")));
  EXPECT_EQ(rt::db::current().recNo(), 1u);
  EXPECT_NE(shown.find("Die Indexdatei XAUFTRNR.NTX war beim Schreiben"), std::string::npos) << shown;
  EXPECT_NE(shown.find("unterbrochen worden. Sie wird jetzt neu aufgebaut."), std::string::npos) << shown;
  EXPECT_EQ(rt::trimRight(screenLine(11)), "Auftrag vor dem Kasten");
  EXPECT_TRUE(console_.scriptDone());
  rt::db::setIndexRebuilding(before);
}

// Another station's hold told each second: every screen a window is told to
// show has the notice whole, never the screen under it for a moment, until
// the wait ends and gives that screen back.
TEST_F(OpenerTest, AWaitNoticeDrawnAnewEachSecondIsNeverShownHalfDrawn) {
  const rt::db::LockWait before = rt::db::setLockWait({});
  tellLockWaits();
  const rt::db::LockWait wait = rt::db::setLockWait({});
  rt::console::Console& console = rt::console::console();
  console.write(12, 12, "Auftrag unter dem Kasten");
  std::vector<std::string> shown;
  console.screen().setObserver([&] {
    std::string line = screenLine(12);
    for (std::size_t frame; (frame = line.find("│")) != std::string::npos;) line.erase(frame, std::string("│").size());
    shown.push_back(rt::trim(line));
  });
  rt::db::LockWaiting waiting{.file = "/daten/XAUFAUF.NTX", .station = "KASSE", .store = "Rechnung zu Auftrag 199"};
  for (int seconds : {0, 1, 2}) {
    waiting.seconds = seconds;
    wait.told(&waiting);
  }
  wait.told(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"Bitte warten ... seit 0 Sekunden", "Bitte warten ... seit 1 Sekunde",
                                             "Bitte warten ... seit 2 Sekunden", "Auftrag unter dem Kasten"}));
  static_cast<void>(rt::db::setLockWait(before));
}

TEST_F(OpenerTest, AnIndexBecomesTheOnlyOrderAndABareIndexNameIsInTheDataDirectory) {
  EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\best"));
  rt::db::current().openIndex("C:\\QIRA\\xname");
  DBaufmachen("C:\\QIRA\\best", "xauftrnr", "S");
  EXPECT_EQ(rt::db::current().indexCount(), 1);
  EXPECT_EQ(rt::db::current().indexKey(), "str(auftrnr,6,0)");
  DBaufmachen("best", "", "S");
  EXPECT_EQ(rt::db::current().indexCount(), 0);
}

TEST_F(OpenerTest, ASecondCopyOfAnOpenTableOpensUnderAnAliasOfItsOwn) {
  rt::db::select(1);
  DBaufmachen("best", "xauftrnr", "S");
  rt::db::select(11);
  DBaufmachen("best", "xname", "S", "BESTSUCH");
  EXPECT_EQ(rt::db::area(11).alias(), "BESTSUCH");
  EXPECT_EQ(rt::db::area(11).indexKey(), "Upper(name)");
  EXPECT_EQ(rt::db::area(1).alias(), "BEST");
}

TEST_F(OpenerTest, ATableHeldElsewhereIsTriedFiveTimesASecondApartThenAsked) {
  OtherStation other([] {
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\vv", exclusive);
  });
  ASSERT_TRUE(other.holding());
  console_.type("j").type("n");
  EXPECT_THROW(DBaufmachen("vv", "", "S"), rt::ProgramEnd);
  EXPECT_EQ(console_.pauses(), 10);
  EXPECT_EQ(console_.pausedHundredths(), 1000);
  EXPECT_TRUE(console_.scriptDone());
}

TEST_F(OpenerTest, ALockedRecordIsTriedElevenTimesInFiveSecondsThenAsked) {
  append("vv", {{{"AUFTRNR", 1}}});
  OtherStation other([] {
    rt::db::WorkArea& vv = rt::db::area(1);
    return vv.use("C:\\QIRA\\vv") && vv.lock(1);
  });
  ASSERT_TRUE(other.holding());
  DBaufmachen("vv", "", "S");
  console_.type("j").type("n");
  EXPECT_THROW(static_cast<void>(Satzsperren()), rt::ProgramEnd);
  EXPECT_EQ(console_.pauses(), 20);
  EXPECT_EQ(console_.pausedHundredths(), 1000);

  // Delete and recall never wait: the record keeps its state.
  Satzdelete();
  EXPECT_FALSE(rt::db::current().deleted());
  EXPECT_EQ(console_.pauses(), 20);
  EXPECT_FALSE(REC_LOCK(-1));
  EXPECT_EQ(console_.pauses(), 20);
  EXPECT_FALSE(Net_use("C:\\QIRA\\vv", false, -1));
}

TEST_F(OpenerTest, TheHelpersLockAppendDeleteAndRecall) {
  append("vv", {{{"AUFTRNR", 1}}});
  DBaufmachen("vv", "", "S");
  EXPECT_TRUE(Satzsperren());
  EXPECT_TRUE(rt::db::current().isLocked(1));
  EXPECT_TRUE(Satzentsperren());
  EXPECT_TRUE(rt::db::current().lockedRecords().empty());
  EXPECT_TRUE(Satzentsperren());
  Satzappend();
  EXPECT_EQ(rt::db::current().recNo(), 2u);
  EXPECT_TRUE(rt::db::current().isLocked(2));
  Satzdelete();
  EXPECT_TRUE(rt::db::current().deleted());
  Satzrecall();
  EXPECT_FALSE(rt::db::current().deleted());
  EXPECT_EQ(console_.pauses(), 0);
}

TEST_F(OpenerTest, TheGuardsReleaseOnlyTheLockTheyTook) {
  append("vv", {{{"AUFTRNR", 1}}, {{"AUFTRNR", 2}}});
  DBaufmachen("vv", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  area.goTo(1);
  {
    const std::optional<rt::db::RecordLock> lock = lockedRecord();
    EXPECT_TRUE(lock && area.isLocked(1));
  }
  EXPECT_FALSE(area.isLocked(1));
  ASSERT_TRUE(area.lock(2));
  area.goTo(2);
  { const std::optional<rt::db::RecordLock> lock = lockedRecord(); }
  EXPECT_TRUE(area.isLocked(2));
  {
    const rt::db::RecordLock lock = appendedRecord();
    EXPECT_EQ(area.recNo(), 3u);
    EXPECT_TRUE(area.isLocked(3));
  }
  EXPECT_FALSE(area.isLocked(3));
  EXPECT_TRUE(area.isLocked(2));
}

// Another station deletes the record after this one read it: the lock that
// reads it anew tells the clerk, keeps no lock, and leaves the record as the
// other station left it. A mark this station made itself is locked as ever.
TEST_F(OpenerTest, ARecordDeletedAtAnotherStationIsToldAndNotHeld) {
  struct Case {
    const char* table;
    int number;  // of record 2; 0: a new case not numbered yet
    const char* told;
  };
  const Case cases[] = {
      {"best", 4712, "Auftrag 4712 wurde an einer anderen Station gelöscht."},
      {"vbest", 4712, "Auftrag 4712 wurde an einer anderen Station gelöscht."},
      {"vv", 4712, "Datensatz 2 wurde an einer anderen Station gelöscht."},
      {"vbest", 0, "Datensatz 2 wurde an einer anderen Station gelöscht."},
  };
  keepDrive();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.number));
    restoreDrive();
    append(c.table, {{{"AUFTRNR", 4711}}, {{"AUFTRNR", c.number}}});
    DBaufmachen(c.table, "", "S");
    rt::db::WorkArea& area = rt::db::current();
    area.goTo(2);
    const std::string table = c.table;
    const OtherStation deleter([&table] {
      rt::db::WorkArea& other = rt::db::area(99);
      if (!other.use("C:\\QIRA\\" + table, {.alias = "ANDERE"}) || !other.lock(2)) return false;
      other.goTo(2);
      other.deleteRecord();
      other.unlock(2);
      return true;
    });
    ASSERT_TRUE(deleter.holding());
    std::vector<std::string> shown;
    console_.look([&] { shown = rt::console::testing::screenLines(console_.console().screen()); }).press(Enter);
    EXPECT_FALSE(Satzsperren());
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [&c](const std::string& line) { return line.find(c.told) != std::string::npos; }),
              shown.end());
    EXPECT_TRUE(area.lockedRecords().empty());
    EXPECT_THROW(area.put("AUFTRNR", 1), rt::Error);
    rt::db::closeAll();
    EXPECT_EQ(column(c.table, "AUFTRNR"), (std::vector<std::string>{"4711", std::to_string(c.number)}));
  }
}

// Marks this station made stay its own after the lock went: a step that
// marks for its next pass, or appends a record deleted until it is stored.
TEST_F(OpenerTest, ARecordThisStationMarkedItselfIsLockedWithoutAWord) {
  append("vv", {{{"AUFTRNR", 4711}}, {{"AUFTRNR", 4712}}});
  DBaufmachen("vv", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  area.goTo(2);
  ASSERT_TRUE(Satzsperren());
  Satzdelete();
  EXPECT_TRUE(Satzentsperren());
  EXPECT_TRUE(Satzsperren());
  EXPECT_TRUE(area.isLocked(2));
  EXPECT_TRUE(Satzentsperren());
  Satzappend(true);
  EXPECT_TRUE(Satzentsperren());
  const std::optional<rt::db::RecordLock> lock = lockedRecord();
  EXPECT_TRUE(lock && area.isLocked(3));
  EXPECT_TRUE(console_.scriptDone());
}

// The end position is no record: the helpers do nothing there and hold no lock.
TEST_F(OpenerTest, AtTheEndTheHelpersMarkNothing) {
  append("vv", {{{"AUFTRNR", 1}}});
  DBaufmachen("vv", "", "S");
  rt::db::current().goBottom();
  rt::db::current().skip();
  ASSERT_TRUE(rt::db::current().eof());
  Satzdelete();
  Satzrecall();
  EXPECT_TRUE(Satzsperren());
  EXPECT_TRUE(rt::db::current().lockedRecords().empty());
  EXPECT_EQ(rt::memvars().number("upfehl"), 0);
  EXPECT_EQ(console_.pauses(), 0);
}

TEST_F(OpenerTest, WaitingWithoutEndTriesOnceASecondUntilTheTableIsFree) {
  auto other = std::make_unique<OtherStation>([] {
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\vv", exclusive);
  });
  int waits = 0;
  rt::Waiter previous = rt::setWaiter([&](int hundredths) {
    EXPECT_EQ(hundredths, 100);
    if (++waits == 7) other.reset();
    return false;
  });
  EXPECT_TRUE(Net_use("C:\\QIRA\\vv", false, 0));
  rt::setWaiter(previous);
  EXPECT_EQ(waits, 7);
}

}  // namespace
}  // namespace tables
