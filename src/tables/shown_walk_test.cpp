#include "tables/shown_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rt/console/console_testing.h"
#include "rt/core/clock.h"
#include "rt/db/db.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

class ShownWalk : public testing::InstallationTest {};

// Each record once, in the table's order; the line counts them from the
// first, out of the table's records, deleted ones too, and goes with the walk.
TEST_F(ShownWalk, CountsItsRecordsOutOfTheTables) {
  append("term", {{{"TX", "a"}}, {{"TX", "b"}}});
  append("term", {{{"TX", "weg"}}}, true);
  append("term", {{{"TX", "c"}}});
  DBaufmachen("term", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  const auto watching = std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13), 12);
  rt::setClock(watching);
  std::vector<std::string> visited;
  walkShown(area, [&] { visited.push_back(rt::trim(area.get("TX").text())); });
  rt::setClock(clock_);
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(watching->seen(), (std::set<std::string>{"Bitte warten ... 1 von 4"}));
  EXPECT_EQ(screenLine(12), "");
}

}  // namespace
}  // namespace tables
