/*
 * Checks what an observer of work area 1 hears while a small table is moved through, changed,
 * closed, packed and walked. The fixture gathers the notices as bits in heard_ and counts the
 * calls in tellings_; heard() empties the bits, so each check covers only what happened since the
 * last one. The walk tests also check that the area's position and flags come back unchanged.
 */
#include "rt/db/notices.h"

#include <gtest/gtest.h>

#include "rt/db/db_testing.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"

namespace rt::db {
namespace {

const Structure kLayout = {{"NR", 'N', 4}, {"NAME", 'C', 8}};

// Area 1 over five records, NAME from E1 down to A5, in the NAME order.
class NoticesTest : public testing::TableTest {
 protected:
  NoticesTest() {
    testing::installExpressions({{"NAME", [] { return current().get("NAME"); }}});
    // The names fall as the record numbers rise, so the NAME order runs from record 5 to 1 and
    // cannot be mistaken for the record order.
    testing::makeTable(file("T.DBF"), kLayout, {{1, "E1"}, {2, "D2"}, {3, "C3"}, {4, "B4"}, {5, "A5"}});
    open(false);
  }

  WorkArea& table() { return area(1); }

  void open(bool exclusive) {
    OpenOptions options;
    options.exclusive = exclusive;
    ASSERT_TRUE(table().use("t", options));
    table().createIndex("tname", "NAME");
  }

  // What the observer heard since the last call, as one combination.
  unsigned heard() { return std::exchange(heard_, 0u); }

  unsigned heard_ = 0;
  int tellings_ = 0;
  // Declared after heard_ and tellings_, since its function writes to them: they are set up before
  // it and outlast it. It is also there before the constructor opens the table.
  Observation observation_{1, [this](unsigned notices) {
                             heard_ |= notices;
                             ++tellings_;
                           }};
};

TEST_F(NoticesTest, EveryMoveAndWriteIsTold) {
  struct Case {
    const char* operation;
    std::function<void(WorkArea&)> run;
    unsigned notices;
  };
  // The cases run in turn on the same table, each from where the one before left it: recall undoes
  // the delete, open follows the close. Commit tells nothing, as the replace has already told of
  // the write.
  const std::vector<Case> cases = {
      {"go top", [](WorkArea& t) { t.goTop(); }, kMoved},
      {"go bottom", [](WorkArea& t) { t.goBottom(); }, kMoved},
      {"go to", [](WorkArea& t) { t.goTo(2); }, kMoved},
      {"skip", [](WorkArea& t) { t.skip(-1); }, kMoved},
      {"seek", [](WorkArea& t) { t.seek(Value("C3")); }, kMoved},
      {"another order", [](WorkArea& t) { t.setOrder(0); }, kMoved},
      {"a filter", [](WorkArea& t) { t.setFilter([] { return true; }); }, kMoved},
      {"lock", [](WorkArea& t) { ASSERT_TRUE(t.lock()); }, 0},
      {"replace", [](WorkArea& t) { t.put("NAME", Value("X")); }, kWritten},
      {"commit", [](WorkArea& t) { t.commit(); }, 0},
      {"delete", [](WorkArea& t) { t.deleteRecord(); }, kWritten},
      {"recall", [](WorkArea& t) { t.recall(); }, kWritten},
      {"append", [](WorkArea& t) { ASSERT_TRUE(t.appendBlank()); }, kMoved | kWritten},
      {"close", [](WorkArea& t) { t.close(); }, kMoved},
      {"open", [](WorkArea& t) { ASSERT_TRUE(t.use("t")); }, kMoved},
  };
  // Drops what the opening told.
  heard();
  for (const Case& c : cases) {
    c.run(table());
    EXPECT_EQ(heard(), c.notices) << c.operation;
  }
}

TEST_F(NoticesTest, PackAndZapAreTold) {
  open(true);
  table().goTo(2);
  table().deleteRecord();
  heard();
  table().pack();
  // Only the written bit is checked; a move may be told along with it.
  EXPECT_EQ(heard() & kWritten, kWritten);
  table().zap();
  EXPECT_EQ(heard() & kWritten, kWritten);
}

TEST_F(NoticesTest, SuspendingNestsAndTheLastResumeTellsOnceWhatWasHeldBack) {
  tellings_ = 0;
  {
    NoticePause outer(1);
    {
      NoticePause inner(1);
      table().goTop();
      ASSERT_TRUE(table().lock());
      table().put("NAME", Value("X"));
    }
    // The inner pause has ended, but the outer one still holds the notices back.
    table().skip();
    EXPECT_EQ(tellings_, 0);
  }
  // A move, a write and another move arrive as one call.
  EXPECT_EQ(tellings_, 1);
  EXPECT_EQ(heard(), kMoved | kWritten);
  // Nothing held back, nothing told.
  { NoticePause quiet(1); }
  EXPECT_EQ(tellings_, 1);
}

TEST_F(NoticesTest, AWalkLeavesTheAreaAsItFoundItAndTellsNothing) {
  setDeletedHidden(true);
  table().goTo(4);
  ASSERT_TRUE(table().lock());
  table().deleteRecord();
  table().commit();
  // Stops at D2, record 2, by the first letter alone.
  ASSERT_TRUE(table().seek(Value("D")));
  ASSERT_TRUE(table().lock());
  table().put("NAME", Value("Z2"));  // not yet written: the walk writes it first
  heard();
  std::vector<int> seen;
  table().walk([&] { seen.push_back(static_cast<int>(table().get("NR").num())); });
  // Record 4 is deleted and hidden. Renamed to Z2, record 2 moves behind E1, which leaves A5, C3,
  // E1, Z2.
  EXPECT_EQ(seen, (std::vector<int>{5, 3, 1, 2}));
  EXPECT_EQ(table().recNo(), 2u);
  EXPECT_TRUE(table().found());
  EXPECT_FALSE(table().bof());
  EXPECT_FALSE(table().eof());
  EXPECT_EQ(table().get("NAME").text(), "Z2      ");
  EXPECT_EQ(heard(), 0u);
}

TEST_F(NoticesTest, AWalkAtTheEndStaysThere) {
  table().goBottom();
  table().skip();
  ASSERT_TRUE(table().eof());
  int visits = 0;
  table().walk([&] { ++visits; });
  EXPECT_EQ(visits, 5);
  EXPECT_TRUE(table().eof());
  // The end lies one past the five records.
  EXPECT_EQ(table().recNo(), 6u);
}

}  // namespace
}  // namespace rt::db
