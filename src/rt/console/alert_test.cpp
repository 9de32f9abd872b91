/*
 * Runs alert on scripted keys and checks the number it returns, the box it draws and the screen it
 * leaves behind. Every script hesitates before the key meant as the answer, because keys typed on
 * without a pause do not answer a box that comes on its own.
 */
#include "rt/console/alert.h"

#include <gtest/gtest.h>

#include <functional>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"

namespace rt::console {
namespace {

using namespace rt::literals;
using testing::colourAt;
using testing::screenLine;
using testing::ScriptedConsole;

// One script and the button number it should lead to, 0 for Esc. The keys are queued before alert
// is called.
struct AlertCase {
  const char* name;
  std::function<void(ScriptedConsole&)> keys;
  int chosen;
};

// The box comes on its own: the keys the clerk typed on past it go, and
// the first key after a pause answers it.
TEST(AlertTest, ReturnsTheButtonChosen) {
  // In the last case "a" would give 2 and Enter 1, so the 0 shows that both were dropped and only
  // the Esc after the pause counted.
  const AlertCase cases[] = {
      {"Enter on the first button", [](ScriptedConsole& s) { s.hesitate().press(key::Enter); }, 1},
      {"right and Enter", [](ScriptedConsole& s) { s.hesitate().press(key::Right).press(key::Enter); }, 2},
      {"first letter", [](ScriptedConsole& s) { s.hesitate().type("a"); }, 2},
      {"Esc", [](ScriptedConsole& s) { s.hesitate().press(key::Right).press(key::Esc); }, 0},
      {"typed on past it", [](ScriptedConsole& s) { s.type("a").press(key::Enter).hesitate().press(key::Esc); }, 0},
  };
  for (const AlertCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole scripted;
    c.keys(scripted);
    EXPECT_EQ(alert(scripted.console(), "Drucker ist nicht bereit", {"Wiederholen", "Abbrechen"}, "W+/R,BG+/N,,,W/R"),
              c.chosen);
  }
}

// A row of the box of the test below: 19 columns before its left side, 40 inside.
std::string boxRow(const std::string& inside) {
  // The padding counts bytes, so `inside` has to be plain ASCII of at most 40 characters. The
  // button row with its umlauts is therefore written out in the test.
  return std::string(19, ' ') + "│" + inside + std::string(40 - inside.size(), ' ') + "│";
}

// The buttons take 18 + 2 + 18 = 38 columns, more than either line of text, so the left side
// stands at (80 - 38 - 4) / 2 = 19. Two lines make 6 rows, and (25 - 6) / 2 puts the top at row 9.
// The button texts are in code page 850 so that an umlaut counts as one column.
TEST(AlertTest, DrawsTheBoxInTheMiddleOfTheScreen) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  scripted.hesitate().press(key::Right);
  // The script ends after Right, so the wait for the next key throws before alert restores the
  // screen, and the box is still there to be looked at.
  EXPECT_THROW(
      alert(console, "Verbindung nach QZ steht!;Zweite Zeile",
            {std::string("Daten übertragen"_cp850), std::string("nicht übertragen"_cp850)}, "W+/R,BG+/N,,,W/R"),
      testing::ScriptExhausted);
  const Screen& screen = console.screen();
  std::string line;
  for (int i = 0; i < 40; ++i) line += "─";
  EXPECT_EQ(screenLine(screen, 9), std::string(19, ' ') + "┌" + line + "┐");
  EXPECT_EQ(screenLine(screen, 10), boxRow("       Verbindung nach QZ steht!"));
  EXPECT_EQ(screenLine(screen, 11), boxRow("              Zweite Zeile"));
  EXPECT_EQ(screenLine(screen, 12), boxRow(""));
  EXPECT_EQ(screenLine(screen, 13), std::string(19, ' ') + "│  Daten übertragen    nicht übertragen  │");
  EXPECT_EQ(screenLine(screen, 14), std::string(19, ' ') + "└" + line + "┘");
  EXPECT_EQ(colourAt(screen, 10, 27), "W+/R");
  EXPECT_EQ(colourAt(screen, 13, 21), "W+/R");
  // Column 41 is where the second button starts: Right has moved the highlight there from the
  // first at column 21.
  EXPECT_EQ(colourAt(screen, 13, 41), "BG+/N");
}

TEST(AlertTest, PutsTheScreenAndTheColoursBack) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  console.setColour("GR/B");
  console.clear();
  // Dots in every cell make any cell that is not put back show up in the comparison.
  for (int row = 0; row < kRows; ++row) console.write(row, 0, std::string(80, '.'));
  std::vector<std::string> before = testing::screenLines(console.screen());
  scripted.hesitate().press(key::Enter);
  EXPECT_EQ(alert(console, "Weitermachen?", {"Ja", "Nein"}, "W+/R,BG+/N,,,W/R"), 1);
  EXPECT_EQ(testing::screenLines(console.screen()), before);
  // This cell lay inside the box. The colour in force is checked apart from it, since restoring
  // the cells does not bring that back.
  EXPECT_EQ(colourAt(console.screen(), 12, 40), "GR/B");
  EXPECT_EQ(console.colours().standard, parseColourPair("GR/B"));
}

}  // namespace
}  // namespace rt::console
