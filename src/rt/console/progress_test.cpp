#include "rt/console/progress.h"

#include <gtest/gtest.h>

#include <memory>

#include "rt/console/console_testing.h"

namespace rt::console {
namespace {

using testing::screenLine;

// The run shows itself at its first step, then again only once time passed,
// and its last count whatever the time; the screen is left as it was found.
TEST(Progress, ShowsAtOnceThenByTimeAndLeavesTheScreenAsItFoundIt) {
  auto clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 12, 13));
  setClock(clock);
  testing::ScriptedConsole scripted;
  Console& console = scripted.console();
  console.write(5, 3, "Eingabe");
  {
    Progress progress(100000);
    progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ... 1 von 100.000");
    for (int n = 1; n < 40000; ++n) progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ... 1 von 100.000");
    clock->advance(0.3);
    progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ... 40.001 von 100.000");
    for (int n = 40001; n < 100000; ++n) progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ... 100.000 von 100.000");
    EXPECT_EQ(console.screen().cursorRow(), 5);
    EXPECT_EQ(console.screen().cursorColumn(), 10);
  }
  EXPECT_EQ(screenLine(console.screen(), 12), "");
}

}  // namespace
}  // namespace rt::console
