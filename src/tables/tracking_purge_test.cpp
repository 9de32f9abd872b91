/*
 * Checks that a purge removes whole triples by their after image and that several tables can be
 * held at once, one of them missing. The tests write triples to a tracking table, purge and pack
 * it inside a block, and read the columns once the block has released the table.
 */
#include "tables/tracking_purge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using Strings = std::vector<std::string>;

class TrackingPurgeTest : public testing::InstallationTest {
 protected:
  // A triple of case `before` (0: a record that was new) changed into `after`.
  void triple(int before, int after, const char* bb) {
    append("tvv",
           {{{"AUFTRNR", before}, {"BB", bb}}, {{"AUFTRNR", after}, {"BB", bb}}, {{"AUFTRNR", after}, {"BB", bb}}});
  }
  static auto caseNumber(double number) {
    return [number](const rt::db::WorkArea& after) { return after.get("AUFTRNR").num() == number; };
  }
};

TEST_F(TrackingPurgeTest, WholeTriplesGoByTheirAfterImageAndTheTableIsPacked) {
  // Cases 123 and 1234 begin with the same digits as 12 and must stay. Five triples and two loose
  // records make 17; three triples go, which leaves 8.
  triple(12, 12, "1");
  triple(0, 12, "2");  // a new slot: its before image is blank
  triple(123, 123, "1");
  triple(1234, 1234, "1");
  triple(12, 12, "3");
  append("tvv", {{{"AUFTRNR", 12}, {"BB", "4"}}, {{"AUFTRNR", 12}, {"BB", "4"}}});  // cut short
  // Selected beforehand so that the check after the pack can show that the purge left the
  // selection alone.
  rt::db::select(1);
  {
    TrackingPurge purge("tvv");
    ASSERT_TRUE(purge.present());
    purge.purge(caseNumber(12));
    // Marked only, until the store they belong to is whole.
    EXPECT_EQ(rt::db::area(rt::db::freeArea() - 1).lastRec(), 17u);
    purge.pack();
    EXPECT_EQ(rt::db::selected(), 1);
  }
  EXPECT_EQ(column("tvv", "AUFTRNR"), Strings({"123", "123", "123", "1234", "1234", "1234", "12", "12"}));
  EXPECT_EQ(column("tvv", "BB"), Strings({"1", "1", "1", "1", "1", "1", "4", "4"}));
}

TEST_F(TrackingPurgeTest, TablesAreHeldTogetherAndAMissingOneIsPassedOver) {
  triple(12, 12, "1");
  ASSERT_TRUE(rt::os::fileExists(tables::tableName("tauftr") + ".dbf"));
  // Both spellings are tried because the host may tell case apart; removing a file that is not
  // there is no error.
  for (const char* name : {"tauftr.dbf", "tauftr.DBF"}) std::filesystem::remove(root_.path() / "C" / "QIRA" / name);
  {
    TrackingPurge orderLines("tauftr");
    TrackingPurge slotLines("tvv");
    EXPECT_FALSE(orderLines.present());
    ASSERT_TRUE(slotLines.present());
    // The missing table took no area, so the one just below the next free area is that of
    // slotLines.
    EXPECT_TRUE(rt::db::area(rt::db::freeArea() - 1).isExclusive());
    orderLines.purge(caseNumber(12));
    slotLines.purge(caseNumber(12));
    orderLines.pack();
    slotLines.pack();
  }
  EXPECT_TRUE(column("tvv", "AUFTRNR").empty());
}

}  // namespace
}  // namespace tables
