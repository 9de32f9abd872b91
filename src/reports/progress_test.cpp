/*
 * Checks on a scripted console that the progress line counts correctly, leaves the cursor alone
 * and is blanked at the end.
 */
#include "reports/internal/progress.h"

#include <gtest/gtest.h>

#include "rt/console/console_testing.h"

namespace reports {
namespace {

TEST(Progress, CountsWithPointsBetweenTheThousandsAndLeavesTheScreenAsItFoundIt) {
  rt::console::testing::ScriptedConsole scripted;
  rt::console::Console& console = scripted.console();
  console.write(5, 3, "Eingabe");
  {
    Progress progress(100000);
    for (int n = 0; n < 40000; ++n) progress.step();
    EXPECT_EQ(rt::console::testing::screenLine(console.screen(), 12), "          Bitte warten ... 40.000 von 100.000");
    EXPECT_EQ(console.screen().cursorRow(), 5);
    // Seven characters written from column 3 leave the cursor at column 10, where each repaint
    // must put it back.
    EXPECT_EQ(console.screen().cursorColumn(), 10);
  }
  EXPECT_EQ(rt::console::testing::screenLine(console.screen(), 12), "");
}

}  // namespace
}  // namespace reports
