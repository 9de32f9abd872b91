/*
 * Runs lightBar() against scripted keys and checks the prompt number it returns, the keys it
 * leaves unread and the cells it paints. A test queues its keys first and then calls mainMenu(),
 * which draws the box and its shadow and hands twelve prompts to lightBar(); that reads keys until
 * one chooses or leaves. The wrap option and the function-key presets are set outside the console,
 * so they must be in place before the menu runs.
 */
#include "rt/console/light_bar.h"

#include <gtest/gtest.h>

#include <functional>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/console/options.h"
#include "rt/core/codepage.h"

namespace rt::console {
namespace {

using namespace rt::literals;
using testing::colourAt;
using testing::screenLine;
using testing::ScriptedConsole;

// Each line is padded to 28 characters, so the bar has the same width on every line. The first
// characters all differ, so a typed one can reach any line.
const char* const kMainMenu[] = {
    "1  Verwalten der Daten      ", "2  Übersichten / Statistiken", "3  Korrespondenz            ",
    "4  Formulardruck            ", "5  Terminkalender           ", "6  Kassenbuch               ",
    "7  Programm/Datenpflege     ", "8  Jahresabschluß           ", "9  Vorverträge              ",
    "S  Sonstige Programme       ", "P  Prüflauf                 ", "!, F10 oder ESC = Ende      ",
};

// The main menu as a box menu of the shell draws it: a box of blanks at rows 6
// to 22, columns 2 to 36, the bracketed title on its top row, its shadow, and
// the twelve lines from row 9, column 6.
int mainMenu(Console& console) {
  // Names only the standard colour: the screen test expects the enhanced W+/R it set beforehand to
  // survive this call.
  console.setColour("GR+/B");
  console.clear(6, 2, 22, 36);
  console.box(6, 2, 22, 36, " ");
  console.write(6, 4, "[   H A U P T A U S W A H L   ]");
  console.screen().shadow(6, 2, 22, 36);
  std::vector<Prompt> prompts;
  // Converted first, since an umlaut takes two bytes in UTF-8 but one cell on the screen.
  for (int i = 0; i < 12; ++i) prompts.push_back(Prompt{9 + i, 6, utf8ToCp850(kMainMenu[i])});
  return lightBar(console, prompts);
}

struct MenuCase {
  const char* name;
  bool wrap;
  std::function<void(ScriptedConsole&)> keys;
  // Counted from 1; 0 stands for leaving with Esc.
  int chosen;
};

TEST(LightBarTest, ABoxMenuDrivenByKeys) {
  const MenuCase cases[] = {
      {"Enter takes the first line", true, [](ScriptedConsole& s) { s.press(key::Enter); }, 1},
      {"down and Enter", true, [](ScriptedConsole& s) { s.press(key::Down, 2).press(key::Enter); }, 3},
      {"a digit chooses at once", true, [](ScriptedConsole& s) { s.type("3"); }, 3},
      {"a letter in either case", true, [](ScriptedConsole& s) { s.type("s"); }, 10},
      {"capital letter", true, [](ScriptedConsole& s) { s.type("P"); }, 11},
      {"a character no line begins with is passed over", true,
       [](ScriptedConsole& s) { s.type("x").press(key::Enter); }, 1},
      {"Esc", true, [](ScriptedConsole& s) { s.press(key::Down).press(key::Esc); }, 0},
      {"up from the first line wraps to the last", true, [](ScriptedConsole& s) { s.press(key::Up).press(key::Enter); },
       12},
      {"down from the last line wraps to the first", true,
       [](ScriptedConsole& s) { s.press(key::End).press(key::Down).press(key::Enter); }, 1},
      {"without wrap the light bar stops at the first line", false,
       [](ScriptedConsole& s) { s.press(key::Up).press(key::Enter); }, 1},
      {"without wrap it stops at the last line", false,
       [](ScriptedConsole& s) { s.press(key::PgDn).press(key::Down).press(key::Enter); }, 12},
      {"Home", true, [](ScriptedConsole& s) { s.press(key::Down, 4).press(key::Home).press(key::Enter); }, 1},
      {"right and left move like down and up", true,
       [](ScriptedConsole& s) { s.press(key::Right, 3).press(key::Left).press(key::Enter); }, 3},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole scripted;
    options().menuWrap = c.wrap;
    c.keys(scripted);
    EXPECT_EQ(mainMenu(scripted.console()), c.chosen);
    // A key left over would mean that the menu returned too early.
    EXPECT_TRUE(scripted.scriptDone());
  }
}

TEST(LightBarTest, F10TypesTheExitLinesFirstCharacterAndLeavesItsBlanks) {
  ScriptedConsole scripted;
  setFunctionKey(10, "!     ");
  scripted.press(key::f(10));
  EXPECT_EQ(mainMenu(scripted.console()), 12);
  std::string left;
  while (std::optional<int> key = scripted.console().keyboard().take()) left += static_cast<char>(*key);
  EXPECT_EQ(left, "     ");
}

TEST(LightBarTest, TheScreenShowsTheBoxTheShadowAndTheLightBar) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  console.setColour("N/W");
  console.clear();
  scripted.press(key::Down);
  console.setColour("GR+/B,W+/R");
  EXPECT_THROW(mainMenu(console), testing::ScriptExhausted);
  const Screen& screen = console.screen();
  EXPECT_EQ(screenLine(screen, 6), "    [   H A U P T A U S W A H L   ]");
  EXPECT_EQ(screenLine(screen, 9), "      1  Verwalten der Daten");
  EXPECT_EQ(screenLine(screen, 10), "      2  Übersichten / Statistiken");
  EXPECT_EQ(screenLine(screen, 20), "      !, F10 oder ESC = Ende");
  EXPECT_EQ(colourAt(screen, 9, 6), "GR+/B");
  EXPECT_EQ(colourAt(screen, 10, 6), "W+/R");
  // The text fills columns 6 to 33 (6 + 28 - 1); column 34 is box again.
  EXPECT_EQ(colourAt(screen, 10, 33), "W+/R");
  EXPECT_EQ(colourAt(screen, 10, 34), "GR+/B");
  EXPECT_EQ(colourAt(screen, 11, 6), "GR+/B");
  // The shadow lies one row down and one column right of the box, so its corner cells (23, 2) and
  // (6, 37) keep the background.
  EXPECT_EQ(colourAt(screen, 23, 3), "W/N");
  EXPECT_EQ(colourAt(screen, 23, 37), "W/N");
  EXPECT_EQ(colourAt(screen, 23, 2), "N/W");
  EXPECT_EQ(colourAt(screen, 7, 37), "W/N");
  EXPECT_EQ(colourAt(screen, 6, 37), "N/W");
  EXPECT_EQ(screen.cursorRow(), 10);
  EXPECT_EQ(screen.cursorColumn(), 6);
}

// The empty list returns before the start is clamped to 1..0, an invalid range, and before any key
// is read.
TEST(LightBarTest, NoPromptsNoChoice) {
  ScriptedConsole scripted;
  EXPECT_EQ(lightBar(scripted.console(), {}), 0);
}

}  // namespace
}  // namespace rt::console
