#include "rt/db/record_lock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"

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

}  // namespace
}  // namespace rt::db
