#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"

namespace rt::db {
namespace {

// Wide records, so that the table takes several blocks and reading threads.
constexpr int kRecords = 1200;
const Structure kLayout = {{"NR", 'N', 6},     {"KEY", 'C', 7},    {"TEXT", 'C', 250},
                           {"MORE", 'C', 250}, {"REST", 'C', 250}, {"LAST", 'C', 250}};

std::string keyOf(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "K%06d", number);
  return text;
}

// Keys in another order than the records': record n holds the key of
// (n * 7) mod kRecords, every seventh record is deleted.
class VisibleRecordsTest : public testing::TableTest {
 protected:
  VisibleRecordsTest() {
    testing::installExpressions({{"key", [] { return current().get("KEY"); }}});
    std::vector<std::vector<Value>> rows;
    for (int n = 1; n <= kRecords; ++n) rows.push_back({Value(n), Value(keyOf(n * 7 % kRecords))});
    testing::makeTable(file("T.DBF"), kLayout, rows);
    WorkArea& table = area(1);
    EXPECT_TRUE(table.use("t", {.exclusive = true}));
    for (int n = 7; n <= kRecords; n += 7) {
      table.goTo(static_cast<RecNo>(n));
      table.deleteRecord();
    }
    table.createIndex("xkey", "key");
    table.close();
  }
  ~VisibleRecordsTest() override { setDeletedHidden(false); }

  static bool open(WorkArea& table, bool exclusive) {
    return table.use("t", {.exclusive = exclusive, .indexes = {"xkey"}});
  }

  // What a walk standing on each record finds, the deleted ones left out
  // where asked.
  static std::vector<RecNo> walked(WorkArea& table, bool hideDeleted) {
    std::vector<RecNo> records;
    table.walk([&] {
      if (!hideDeleted || !table.deleted()) records.push_back(table.recNo());
    });
    return records;
  }
};

// Whatever the order, the deleted setting, the filter and the open, the
// records are those a walk visits, in its order, and the area stays where
// it stood.
TEST_F(VisibleRecordsTest, SameRecordsAsAWalkInEveryOrderAndSetting) {
  struct Case {
    int order;
    bool deletedSetting;
    bool filtered;
    bool hideDeleted;
    bool exclusive;
  };
  std::vector<Case> cases;
  for (int order : {0, 1})
    for (bool deletedSetting : {false, true})
      for (bool filtered : {false, true})
        for (bool hideDeleted : {false, true})
          for (bool exclusive : {false, true})
            cases.push_back({order, deletedSetting, filtered, hideDeleted, exclusive});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "order " << c.order << " deleted setting " << c.deletedSetting << " filter "
                                      << c.filtered << " hide deleted " << c.hideDeleted << " exclusive "
                                      << c.exclusive);
    WorkArea& table = area(1);
    ASSERT_TRUE(open(table, c.exclusive));
    table.setOrder(c.order);
    setDeletedHidden(c.deletedSetting);
    if (c.filtered) table.setFilter([] { return static_cast<int>(current().get("NR").num()) % 3 != 0; }, "nr");
    if (c.order == 1)
      ASSERT_TRUE(table.seek(Value(keyOf(70))));
    else
      table.goTo(10);
    const std::vector<RecNo> expected = walked(table, c.hideDeleted);
    const std::vector<RecNo> got = table.visibleRecords(c.hideDeleted);
    EXPECT_EQ(got, expected);
    EXPECT_GT(got.size(), kRecords / 2u);
    EXPECT_EQ(table.recNo(), 10u);
    EXPECT_EQ(table.found(), c.order == 1);
    EXPECT_EQ(table.get("KEY").text(), keyOf(70));
    table.close();
  }
}

// A change of the current record not yet written counts: it is written first.
TEST_F(VisibleRecordsTest, TheCurrentRecordsPendingChangeIsWrittenFirst) {
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  table.goTo(2);
  ASSERT_TRUE(table.lock());
  table.deleteRecord();
  table.goTo(3);
  ASSERT_TRUE(table.lock());
  table.put("KEY", Value(keyOf(0)));
  const std::vector<RecNo> records = table.visibleRecords(true);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front(), 3u);
  EXPECT_EQ(std::count(records.begin(), records.end(), RecNo{2}), 0);
  EXPECT_EQ(std::count(records.begin(), records.end(), RecNo{3}), 1);
  EXPECT_EQ(records, walked(table, true));
  EXPECT_EQ(table.recNo(), 3u);
}

// Another station appends, moves and deletes records while this one reads
// the order again and again: the records that stay come each time, once
// and in their place; at the end the records are what a walk finds.
TEST_F(VisibleRecordsTest, ReadWhileAnotherStationAppendsMovesAndDeletes) {
  testing::Signal started;
  const pid_t writer = testing::spawn([&] {
    WorkArea& table = area(10);
    if (!open(table, false)) return 1;
    std::mt19937 random(5);
    started.send();
    for (int i = 0; i < 600; ++i) {
      if (!table.appendBlank()) continue;
      table.put("KEY", Value(keyOf(static_cast<int>(random() % kRecords))));
      table.unlockAll();
      table.goTo(kRecords + 1 + static_cast<RecNo>(random() % (table.lastRec() - kRecords)));
      if (!table.lock()) continue;
      if (i % 3 == 0)
        table.deleteRecord();
      else
        table.put("KEY", Value(keyOf(static_cast<int>(random() % kRecords))));
      table.unlockAll();
    }
    return 0;
  });
  started.receive();
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  std::vector<RecNo> before = walked(table, true);
  std::erase_if(before, [](RecNo record) { return record > kRecords; });
  int reads = 0;
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0 || reads < 3) {
    std::vector<RecNo> staying;
    for (RecNo record : table.visibleRecords(true))
      if (record <= kRecords) staying.push_back(record);
    ASSERT_EQ(staying, before) << "read " << reads;
    ++reads;
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::vector<RecNo> after = table.visibleRecords(true);
  EXPECT_EQ(after, walked(table, true));
  EXPECT_GT(after.size(), before.size() + 200);
}

}  // namespace
}  // namespace rt::db
