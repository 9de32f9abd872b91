#include "rt/console/progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ...       1 von 100.000");
    for (int n = 1; n < 40000; ++n) progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ...       1 von 100.000");
    clock->advance(0.3);
    progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ...  40.001 von 100.000");
    for (int n = 40001; n < 100000; ++n) progress.step();
    EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ... 100.000 von 100.000");
    EXPECT_EQ(console.screen().cursorRow(), 5);
    EXPECT_EQ(console.screen().cursorColumn(), 10);
  }
  EXPECT_EQ(screenLine(console.screen(), 12), "");
}

// The line is drawn when its figure changes, and only then: a screen that
// shows it already hears of no change, and the cursor stays where the run
// left it; a screen cleared meanwhile gets the line again.
TEST(Progress, IsDrawnOnlyWhenWhatItShowsChanges) {
  auto clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 12, 13));
  setClock(clock);
  testing::ScriptedConsole scripted;
  Console& console = scripted.console();
  console.write(3, 7, "x");
  int changes = 0;
  console.screen().setObserver([&changes] { ++changes; });
  Progress progress(100);
  std::vector<int> seen;
  progress.show(5);
  seen.push_back(changes);
  clock->advance(1);
  progress.advance(5);
  progress.show(5);
  seen.push_back(changes);
  progress.show(6);
  seen.push_back(changes);
  console.screen().fill(12, 0, 12, kLastColumn, Cell{});
  progress.show(6);
  seen.push_back(changes);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 4}));
  EXPECT_EQ(screenLine(console.screen(), 12), "          Bitte warten ...   6 von 100");
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 8);
}

// A run's own label at its own place; a line that would run past the last
// column starts as far left as it needs, and only its own cells are blanked.
TEST(Progress, StandsAtItsPlaceWholeAndBlanksOnlyItself) {
  setClock(std::make_shared<FakeClock>(Date::fromYmd(2026, 12, 13)));
  testing::ScriptedConsole scripted;
  Console& console = scripted.console();
  const struct {
    int column;
    std::uint64_t total;
    int startsAt;
    std::string shown;
  } cases[] = {
      {5, 120, 5, "BEST -   7 von 120"},
      {65, 12, 64, "BEST -  7 von 12"},
      {65, 1200000, 50, "BEST -         7 von 1.200.000"},
  };
  for (const auto& c : cases) {
    // The row of stars with `middle` where the line stands, as screenLine gives it.
    const auto starred = [&c](const std::string& middle) {
      std::string row = std::string(c.startsAt, '*') + middle + std::string(80 - c.startsAt - middle.size(), '*');
      return row.erase(row.find_last_not_of(' ') + 1);
    };
    console.write(6, 0, std::string(80, '*'));
    {
      Progress progress(c.total, {.row = 6, .column = c.column, .label = "BEST - "});
      progress.advance(7);
      EXPECT_EQ(screenLine(console.screen(), 6), starred(c.shown));
    }
    EXPECT_EQ(screenLine(console.screen(), 6), starred(std::string(c.shown.size(), ' ')));
  }
}

// Behind a dialog the lines go where the run says, the console stays as it
// was, and the last line given is the empty one.
TEST(Progress, ShownElsewhereLeavesTheConsoleAlone) {
  setClock(std::make_shared<FakeClock>(Date::fromYmd(2026, 12, 13)));
  testing::ScriptedConsole scripted;
  std::vector<std::string> lines;
  {
    Progress progress(1500, "Bitte warten ... ", [&lines](const std::string& line) { lines.push_back(line); });
    progress.show(0);
    progress.advance(1500);
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Bitte warten ...     0 von 1.500", "Bitte warten ... 1.500 von 1.500", ""}));
  EXPECT_EQ(testing::screenLines(scripted.console().screen()), std::vector<std::string>(25));
}

}  // namespace
}  // namespace rt::console
