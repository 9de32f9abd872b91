/*
 * Plays the purges and the reorganisation as a user at the keyboard would. Each test appends
 * records, queues the keys, starts the routine through run() and compares the records left in the
 * table. The expected results hang on the offered dates, so the fixture's today() must be the day
 * the routines themselves see.
 */
#include <gtest/gtest.h>

#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using testing::InstallationTest;

class PurgeTest : public InstallationTest {
 protected:
  rt::Date today() const { return rt::Date::fromYmd(2024, 3, 15); }
  // A key left over in the script means that the dialogue ended earlier than the test expects, so
  // that fails as well.
  void run(void (*purge)()) {
    rt::memvars().set("cDatver", "C:\\QIRA\\");
    purge();
    EXPECT_TRUE(console_.scriptDone());
  }
};

// The offered limit is 16 December 2023: the entry of the 15th goes, that of the 16th stays, and
// the undated one goes because an empty date lies before any day. Capital J, capital N and x each
// bring the question back.
TEST_F(PurgeTest, TheCashBookKeepsTheLastNinetyDays) {
  append("kbbuch", {{{"DATUM", today() - 91}, {"TX", "alt"}},
                    {{"DATUM", today() - 90}, {"TX", "Grenze"}},
                    {{"TX", "ohne Datum"}},
                    {{"DATUM", today()}, {"TX", "heute"}}});
  // The date as offered, then answers the question repeats.
  console_.press(rt::console::key::Enter).type("J").type("N").type("x").type("j");
  run(LOEBUCH);
  EXPECT_EQ(column("kbbuch", "TX"), (std::vector<std::string>{"Grenze", "heute"}));
  // The dialogue's named value must not outlive the action.
  EXPECT_FALSE(rt::memvars().exists("edatum"));
}

// At 200 days the entry is well past the default limit, so only the "n" keeps it.
TEST_F(PurgeTest, NoAtTheQuestionDeletesNothing) {
  append("kbbuch", {{{"DATUM", today() - 200}}});
  console_.press(rt::console::key::Enter).type("n");
  run(LOEBUCH);
  EXPECT_EQ(column("kbbuch", "DATUM").size(), 1u);
}

// Adviser "3" takes 31 along, as the match is by beginning. The second run with "9" also takes
// adviser 4, while the marked appointment and the one on the limit day survive both.
TEST_F(PurgeTest, AppointmentsOfOneAdviserOrAllBeforeTheDay) {
  append("term", {{{"DATUM", today() - 1}, {"BERATER", "3"}, {"TX", "drei"}},
                  {{"DATUM", today() - 1}, {"BERATER", "31"}, {"TX", "einunddreissig"}},
                  {{"DATUM", today() - 1}, {"BERATER", "4"}, {"TX", "vier"}},
                  {{"DATUM", today() - 1}, {"BERATER", "3"}, {"KENNZ", "\x81"}, {"TX", "markiert"}},
                  {{"DATUM", today()}, {"BERATER", "3"}, {"TX", "heute"}}});
  console_.press(rt::console::key::Enter).type("3").press(rt::console::key::Enter).type("j");
  run(LOETERM);
  EXPECT_EQ(column("term", "TX"), (std::vector<std::string>{"vier", "markiert", "heute"}));
  console_.hesitate().press(rt::console::key::Enter).type("9").press(rt::console::key::Enter).type("j");
  run(LOETERM);
  EXPECT_EQ(column("term", "TX"), (std::vector<std::string>{"markiert", "heute"}));
  // The index must still fit the table after the pack.
  DBaufmachen("term", "xterm", "S");
  EXPECT_TRUE(rt::db::checkIndex(rt::db::current(), rt::db::current().indexPath(1)).empty());
}

// The menus' F10 on the date, pressed fast or slow, ends the read with the
// date as offered: the question comes, and "j" purges before that day.
TEST_F(PurgeTest, F10OnTheDateKeepsItAndTheQuestionFollows) {
  rt::console::setFunctionKey(10, "!     ");
  for (const bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "slow" : "fast");
    append("term", {{{"DATUM", today() - 1}, {"BERATER", "3"}, {"TX", "gestern"}},
                    {{"DATUM", today()}, {"BERATER", "3"}, {"TX", "heute"}}});
    if (slow) console_.hesitate();
    // The adviser is never typed here, so the preset "9" holds and adviser 3's appointment of
    // yesterday goes.
    console_.press(rt::console::key::f(10));
    if (slow) console_.hesitate();
    console_.type("j");
    run(LOETERM);
    // The table is not emptied between the rounds: each leaves one more "heute", so one record is
    // expected first and two after the slow round.
    EXPECT_EQ(column("term", "TX"), std::vector<std::string>(slow ? 2 : 1, "heute"));
  }
}

// The only appointment falls on the limit day itself, which is not before it, so the confirmed
// purge finds nothing.
TEST_F(PurgeTest, NoAppointmentToPurgeIsSaidAndNothingChanges) {
  append("term", {{{"DATUM", today()}, {"BERATER", "1"}}});
  // The last Enter answers the pause after "Datum nicht gefunden !!!".
  console_.press(rt::console::key::Enter).type("9").press(rt::console::key::Enter).type("j").hesitate();
  console_.press(rt::console::key::Enter);
  run(LOETERM);
  EXPECT_EQ(column("term", "BERATER").size(), 1u);
}

TEST_F(PurgeTest, ReorgPacksAndKeepsTheIndexesInStep) {
  append("best", {{{"AUFTRNR", 1}}, {{"AUFTRNR", 2}}});
  // Record 3 is the one the pack has to drop.
  append("best", {{{"AUFTRNR", 3}}}, true);
  append("vers", {{{"VERSKZ", "AOK"}}});
  run(REORG);
  EXPECT_EQ(column("best", "AUFTRNR"), (std::vector<std::string>{"1", "2"}));
  DBaufmachen("best", "xauftrnr", "S");
  EXPECT_TRUE(rt::db::checkIndex(rt::db::current(), rt::db::current().indexPath(1)).empty());
  // The key is the number right-aligned in six places, hence five blanks before the 2.
  EXPECT_TRUE(rt::db::current().seek(rt::Value("     2")));
  DBaufmachen("vers", "xverskz", "S");
  EXPECT_TRUE(rt::db::current().seek(rt::Value("AOK")));
}

}  // namespace
}  // namespace tables
