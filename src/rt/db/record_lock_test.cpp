#include "rt/db/record_lock.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"
#include "rt/db/station_activity.h"

namespace rt::db {
namespace {

const Structure kLayout = {{"NR", 'N', 6}, {"TEXT", 'C', 10}};

class RecordLockTest : public testing::TableTest {
 protected:
  RecordLockTest() {
    testing::makeTable(file("T.DBF"), kLayout, {{Value(1)}, {Value(2)}, {Value(3)}});
    EXPECT_TRUE(table_.use("t"));
    table_.goTo(2);
  }
  WorkArea& table_ = area(1);
};

TEST_F(RecordLockTest, ReleasesExactlyTheLockItTook) {
  struct Case {
    const char* what;
    std::function<void(WorkArea&)> before;  // locks held before the guard
    std::function<void(WorkArea&)> during;  // what the routine does while it holds it
    std::vector<RecNo> lockedAfter;
  };
  const Case cases[] = {
      {"taken and given back", {}, {}, {}},
      {"held before, kept", [](WorkArea& t) { ASSERT_TRUE(t.lock(2)); }, {}, {2}},
      {"the routine moved on and locked another record",
       {},
       [](WorkArea& t) {
         t.goTo(3);
         ASSERT_TRUE(t.lock(3));
       },
       {3}},
      {"the record before it stays", [](WorkArea& t) { ASSERT_TRUE(t.lock(1)); }, [](WorkArea& t) { t.goTo(1); }, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table_.unlockAll();
    table_.goTo(2);
    if (c.before) c.before(table_);
    {
      RecordLock lock(table_);
      EXPECT_TRUE(lock.held());
      EXPECT_TRUE(table_.isLocked(2));
      if (c.during) c.during(table_);
    }
    EXPECT_EQ(table_.lockedRecords(), c.lockedAfter);
  }
}

TEST_F(RecordLockTest, AFileLockOrAnExclusiveOpenStays) {
  ASSERT_TRUE(table_.lockFile());
  { RecordLock lock(table_); }
  EXPECT_TRUE(table_.fileLocked());

  OpenOptions exclusive;
  exclusive.exclusive = true;
  ASSERT_TRUE(table_.use("t", exclusive));
  table_.goTo(2);
  {
    RecordLock lock(table_);
    EXPECT_TRUE(lock.held());
  }
  table_.put("TEXT", Value("frei"));  // still the table's own
}

TEST_F(RecordLockTest, AFaultOnTheWayReleasesIt) {
  EXPECT_THROW(
      {
        RecordLock lock(table_);
        throw std::runtime_error("mittendrin");
      },
      std::runtime_error);
  EXPECT_TRUE(table_.lockedRecords().empty());
}

TEST_F(RecordLockTest, ATableOpenedAnewMeanwhileIsLeftAlone) {
  RecordLock lock(table_);
  ASSERT_TRUE(table_.use("t"));
  ASSERT_TRUE(table_.lock(2));
  lock.release();
  EXPECT_TRUE(table_.isLocked(2));
  table_.close();
}

TEST_F(RecordLockTest, ARefusedLockIsHeldByNobodyUntilARetryGetsIt) {
  WorkArea& other = area(2);
  OpenOptions shared;
  shared.alias = "ANDERE";
  ASSERT_TRUE(other.use("t", shared));
  ASSERT_TRUE(other.lock(2));
  {
    RecordLock lock(table_);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.retry());
    other.unlock(2);
    EXPECT_TRUE(lock.retry());
    EXPECT_TRUE(table_.isLocked(2));
  }
  EXPECT_FALSE(table_.isLocked(2));
  ASSERT_TRUE(other.lock(2)) << "given back";
  other.close();
}

TEST_F(RecordLockTest, AnAppendedRecordsLockIsGivenBackAndAMovedGuardReleasesOnce) {
  ASSERT_TRUE(table_.appendBlank());
  const RecNo added = table_.recNo();
  {
    RecordLock lock = RecordLock::appended(table_);
    RecordLock moved(std::move(lock));
    EXPECT_TRUE(moved.held());
  }
  EXPECT_FALSE(table_.isLocked(added));
}

// A station lists what its locks hold, with its name and what it does; a
// station refused a record learns from it who holds it, and nothing once it
// is let go or its holder is gone, whose list goes then too.
TEST_F(RecordLockTest, AHeldRecordNamesItsStationAndWhatItDoes) {
  const struct {
    const char* what;
    std::function<void(WorkArea&)> hold;
    std::string doing;
    RecNo asked;
    bool named;
    std::string told;
    bool killed = false;
  } cases[] = {
      {"the record held", [](WorkArea& t) { ASSERT_TRUE(t.lock(2)); }, "1.8.1 Lager", 2, true, "1.8.1 Lager"},
      {"another record", [](WorkArea& t) { ASSERT_TRUE(t.lock(2)); }, "1.8.1 Lager", 3, false, ""},
      {"the table by its file lock", [](WorkArea& t) { ASSERT_TRUE(t.lockFile()); }, "6.2 Abschluss", 3, true,
       "6.2 Abschluss"},
      {"let go",
       [](WorkArea& t) {
         ASSERT_TRUE(t.lock(2));
         ASSERT_TRUE(t.lock(3));
         t.unlock(2);
       },
       "", 2, false, ""},
      {"naming nothing, in a store",
       [](WorkArea& t) {
         Transaction* store = new Transaction("Zugang zu Artikel 2");
         static_cast<void>(store);
         ASSERT_TRUE(t.lock(2));
         t.put("TEXT", Value("neu"));
         t.goTo(1);
       },
       "", 2, true, "Zugang zu Artikel 2"},
      {"its station killed", [](WorkArea& t) { ASSERT_TRUE(t.lock(2)); }, "1.8.1 Lager", 2, false, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Signal holding, release;
    const pid_t other = testing::spawn(
        [&] {
          listHeldRecords();
          setStationName("LAGER");
          setStationActivity(c.doing);
          WorkArea& t = area(2);
          if (!t.use("t", {.alias = "ANDERE"})) return 1;
          t.goTo(2);
          c.hold(t);
          holding.send();
          release.receive();
          return 0;
        },
        std::chrono::seconds(30));
    holding.receive();
    if (c.killed) {
      ::kill(other, SIGKILL);
      EXPECT_EQ(testing::exitCode(other), -1);
    }
    const std::optional<RecordHolder> holder = recordHolder(file("T.DBF"), c.asked);
    EXPECT_EQ(holder.has_value(), c.named);
    if (holder) {
      EXPECT_EQ(holder->station, "LAGER");
      EXPECT_EQ(holder->activity, c.told);
    }
    if (!c.killed) {
      release.send();
      EXPECT_EQ(testing::exitCode(other), 0);
    }
    std::error_code ec;
    EXPECT_FALSE(c.killed && std::filesystem::exists(file("JOURNAL"), ec) &&
                 !std::filesystem::is_empty(file("JOURNAL")))
        << "the list of a station killed stays";
    std::filesystem::remove_all(file("JOURNAL"), ec);
  }
}

// Each step names what it does for its scope, nested as the steps run:
// another station refused a record hears the innermost step running, and
// the step around it again once the inner one ends, a fault ending it too,
// with what the outer step said meanwhile.
TEST_F(RecordLockTest, AStepNamesWhatItDoesUntilItEndsThenTheStepAroundIt) {
  testing::Signal stepped, asked;
  const pid_t other = testing::spawn(
      [&] {
        listHeldRecords();
        setStationName("LAGER");
        WorkArea& t = area(2);
        if (!t.use("t", {.alias = "ANDERE"}) || !t.lock(2)) return 1;
        StationActivity menu("2 Listen");
        const auto step = [&] {
          stepped.send();
          asked.receive();
        };
        try {
          StationActivity list("2.2 Liste");
          step();
          list.say("2.2 Liste: Auftrag 5");
          menu.say("2 Listen: Seite 2");
          step();
          throw std::runtime_error("fault");
        } catch (const std::runtime_error&) {
        }
        step();
        return stationActivity() == "2 Listen: Seite 2" ? 0 : 2;
      },
      std::chrono::seconds(30));
  for (const char* told : {"2.2 Liste", "2.2 Liste: Auftrag 5", "2 Listen: Seite 2"}) {
    stepped.receive();
    const std::optional<RecordHolder> holder = recordHolder(file("T.DBF"), 2);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->activity, told);
    asked.send();
  }
  EXPECT_EQ(testing::exitCode(other), 0);
}

// A station lists the tables it has open too: a station refused an open
// learns which stations have the table open, or have it open alone, and
// nothing once it is closed; a table open alone holds each of its records.
TEST_F(RecordLockTest, AnOpenTableNamesTheStationsThatHaveItOpen) {
  const struct {
    const char* what;
    bool exclusive;
    bool closed;
    bool askedAlone;
    std::vector<std::string> named;
  } cases[] = {
      {"open", false, false, false, {"KASSE", "LAGER"}},
      {"open, asked for alone", false, false, true, {}},
      {"open alone", true, false, true, {"LAGER"}},
      {"closed again", false, true, false, {}},
  };
  table_.close();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<pid_t> stations;
    testing::Signal holding, release;
    for (const char* name : {"LAGER", "KASSE"}) {
      if (c.exclusive && stations.size() == 1) break;
      stations.push_back(testing::spawn(
          [&] {
            listHeldRecords();
            setStationName(name);
            setStationActivity("1.7 Artikel");
            WorkArea& t = area(2);
            if (!t.use("t", {.exclusive = c.exclusive})) return 1;
            if (c.closed) t.close();
            holding.send();
            release.receive();
            return 0;
          },
          std::chrono::seconds(30)));
      holding.receive();
    }
    std::vector<std::string> named;
    for (const RecordHolder& holder : openHolders(file("T.DBF"), c.askedAlone)) {
      EXPECT_EQ(holder.activity, "1.7 Artikel");
      named.push_back(holder.station);
    }
    EXPECT_EQ(named, c.named);
    const std::optional<RecordHolder> recordHeld = recordHolder(file("T.DBF"), 2);
    EXPECT_EQ(recordHeld ? recordHeld->station : "", c.exclusive ? "LAGER" : "");
    for (std::size_t n = 0; n < stations.size(); ++n) release.send();
    for (pid_t station : stations) EXPECT_EQ(testing::exitCode(station), 0);
  }
}

// The list of a station killed goes at the next start, before any station
// has waited for what it held.
TEST_F(RecordLockTest, AKilledStationsListGoesAtTheNextStart) {
  testing::Signal holding;
  const pid_t killed = testing::spawn([&] {
    listHeldRecords();
    WorkArea& t = area(2);
    if (!t.use("t", {.alias = "ANDERE"}) || !t.lock(3)) return 1;
    holding.send();
    ::pause();
    return 0;
  });
  holding.receive();
  ASSERT_FALSE(std::filesystem::is_empty(file("JOURNAL")));
  ::kill(killed, SIGKILL);
  EXPECT_EQ(testing::exitCode(killed), -1);
  settleStores();
  for (const auto& left : std::filesystem::directory_iterator(file("JOURNAL")))
    EXPECT_NE(left.path().extension(), ".SPR") << left.path();
}

// A station with nothing open or held has no list, so that one at rest,
// whatever becomes of its drive, leaves none behind; its next open lists again.
TEST_F(RecordLockTest, AStationWithNothingOpenHasNoList) {
  const auto lists = [this] {
    std::size_t count = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(file("JOURNAL"), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      count += it->path().extension() == ".SPR";
    return count;
  };
  table_.close();
  listHeldRecords();
  ASSERT_TRUE(table_.use("t"));
  ASSERT_TRUE(table_.lock(2));
  EXPECT_EQ(lists(), 1u);
  table_.close();
  EXPECT_EQ(lists(), 0u);
  ASSERT_TRUE(table_.use("t"));
  EXPECT_EQ(lists(), 1u);
  table_.close();
  listHeldRecords(false);
}

}  // namespace
}  // namespace rt::db
