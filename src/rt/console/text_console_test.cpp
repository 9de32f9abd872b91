/*
 * Checks the console through a scripted one, whose key presses, time and looks at the screen are
 * laid down before the call that uses them. The cases cover output and clearing, a field narrower
 * than its text, timed reads, pauses, nested consoles and the prompt that waits for a key.
 * Expected times come from a fake clock, so no case depends on real time.
 */
#include "rt/console/text_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/console/pause.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"

namespace rt::console {
namespace {

using namespace rt::literals;
using testing::colourAt;
using testing::screenLine;
using testing::ScriptedConsole;
using testing::ScriptExhausted;

TEST(TextConsoleTest, OutputInTheStandardColourAndClearing) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  // The return value is the set in force before the call, here the one a new console starts with.
  EXPECT_EQ(console.setColour("GR+/B"), "W/N,N/W,N/N,N/N,N/W");
  console.write(3, 5, "Prüflauf"_cp850);
  console.write(" fertig");
  EXPECT_EQ(screenLine(console.screen(), 3), "     Prüflauf fertig");
  EXPECT_EQ(colourAt(console.screen(), 3, 5), "GR+/B");

  Value value("x");
  console.addField(5, 0, Binding{[&] { return value; }, [&](const Value& v) { value = v; }});
  console.setColour("N/W");
  // The text starts at column 5 and the rectangle at column 10, so its first five letters stay.
  // The field at row 5 lies partly in the rectangle and is still waiting afterwards.
  console.clear(3, 10, 24, 79);
  EXPECT_EQ(screenLine(console.screen(), 3), "     Prüfl");
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 10);
  EXPECT_EQ(console.fields().size(), 1u);

  console.clear();
  EXPECT_EQ(screenLine(console.screen(), 3), "");
  EXPECT_EQ(colourAt(console.screen(), 24, 79), "N/W");
  EXPECT_EQ(console.screen().cursorRow(), 0);
  EXPECT_EQ(console.screen().cursorColumn(), 0);
  EXPECT_TRUE(console.fields().empty());
}

// A field given less room than its text: its last word that does not fit
// goes, rather than looking whole, until the cursor goes into it; the cells
// beside the room stay the neighbour's.
TEST(TextConsoleTest, AFieldNarrowerThanItsTextEndsAtAWordUntilTheCursorReachesTheRest) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  Value text("Muelheim an der Ruhr");
  console.write(3, 37, "Konto");
  // Width 16 from column 20 takes columns 20 to 35; column 36 stays blank before the neighbour at
  // 37.
  console.addField({3, 20, Binding{[&] { return text; }, [&](const Value& v) { text = v; }}, {}, 16});
  std::vector<std::string> shown = {screenLine(console.screen(), 3)};
  // The looks are taken in the middle of the read, after the key before them has acted. End
  // scrolls by 20 - 16 = 4 characters, so "Muel" leaves the view.
  scripted.press(key::End).look([&] { shown.push_back(screenLine(console.screen(), 3)); });
  scripted.press(key::Home).look([&] { shown.push_back(screenLine(console.screen(), 3)); });
  scripted.press(key::Enter);
  console.read();
  shown.push_back(screenLine(console.screen(), 3));
  const std::string cut = std::string(20, ' ') + "Muelheim an der  Konto";
  EXPECT_EQ(shown, (std::vector<std::string>{cut, std::string(20, ' ') + "heim an der Ruhr Konto", cut, cut}));
  EXPECT_EQ(text.text(), "Muelheim an der Ruhr");
}

TEST(TextConsoleTest, TimedReadsEndWithAKeyOrWhenTheTimeIsUp) {
  auto clock = std::make_shared<FakeClock>(Date::fromYmd(2024, 5, 12), 3600);
  ScriptedConsole scripted(clock);
  Console& console = scripted.console();
  // The first read uses up its whole 500 hundredths, moving the clock from 3600 to 3605, and the
  // second gets the key. With the script at its end, a timed read still returns nothing, while an
  // untimed one could not end and throws.
  scripted.letTimePass().press('x');
  EXPECT_EQ(console.readKey(500), std::nullopt);
  EXPECT_DOUBLE_EQ(clock->seconds(), 3605);
  EXPECT_EQ(console.readKey(500), 'x');
  EXPECT_EQ(console.readKey(100), std::nullopt);
  EXPECT_THROW(console.readKey(), ScriptExhausted);
}

TEST(TextConsoleTest, PausesEndEarlyOnATypedKeyAndEatIt) {
  auto clock = std::make_shared<FakeClock>(Date::fromYmd(2024, 5, 12), 3600);
  ScriptedConsole scripted(clock);
  Console& console = scripted.console();
  scripted.press('j');
  // A scripted key is still to come and ends no pause; the two waits move the clock on by 2 * 0.5
  // seconds.
  EXPECT_FALSE(rt::wait(50));
  EXPECT_FALSE(rt::wait(50));
  EXPECT_EQ(scripted.pauses(), 2);
  EXPECT_EQ(scripted.pausedHundredths(), 100);
  EXPECT_DOUBLE_EQ(clock->seconds(), 3601);

  // A key already in the buffer ends the wait before the terminal is asked, so the pause count
  // stays at 2. The empty buffer afterwards shows that the preset text was not typed.
  console.keyboard().push(key::f(10));
  setFunctionKey(10, "!     ");
  EXPECT_TRUE(rt::wait(50));
  EXPECT_TRUE(console.keyboard().empty());
  EXPECT_EQ(scripted.pauses(), 2);
  EXPECT_EQ(console.readKey(), 'j');
}

TEST(TextConsoleTest, WithoutATerminalTheWaiterBeforeDoesTheWaiting) {
  int waited = 0;
  Waiter before = setWaiter([&](int hundredths) {
    waited += hundredths;
    return false;
  });
  {
    ConsoleWaiter waiter;
    Console plain;
    ConsoleScope scope(plain);
    // This console has no terminal, so the 7 go on to the counting waiter. The 3 after the block
    // reach it directly, which makes 10.
    rt::wait(7);
    EXPECT_THROW(plain.readKey(), Error);
  }
  rt::wait(3);
  EXPECT_EQ(waited, 10);
  setWaiter(std::move(before));
}

TEST(TextConsoleTest, AConsolePutInForceTakesTheOutputUntilItsScopeEnds) {
  ScriptedConsole outer;
  EXPECT_EQ(&console(), &outer.console());
  console().write(0, 0, "draussen");
  {
    // A scripted console puts itself in force for its lifetime, so the inner one hides the outer
    // until the block ends.
    ScriptedConsole inner;
    EXPECT_EQ(&console(), &inner.console());
    console().write(0, 0, "drinnen");
    EXPECT_EQ(screenLine(inner.console().screen(), 0), "drinnen");
  }
  EXPECT_EQ(&console(), &outer.console());
  EXPECT_EQ(screenLine(outer.console().screen(), 0), "draussen");
}

TEST(TextConsoleTest, APauseWritesBelowTheCursorAndTakesAnyKey) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  console.write(7, 5, "Auftrags-Nr nicht vorhanden !!!");
  scripted.press(key::f(2)).type("x");
  // The preset is six characters long: one pause takes the "h", the next a blank, and four blanks
  // are left ahead of the "x".
  setFunctionKey(2, "h     ");
  pause(console, "     Weiter mit ENTER ...");
  pause(console);
  EXPECT_EQ(screenLine(console.screen(), 8), "     Weiter mit ENTER ...");
  EXPECT_EQ(screenLine(console.screen(), 9), "Weiter mit einer beliebigen Taste ...");
  std::string left;
  while (std::optional<int> key = console.keyboard().take()) left += static_cast<char>(*key);
  EXPECT_EQ(left, "    ");
  EXPECT_EQ(console.readKey(), 'x');
}

TEST(TextConsoleTest, APauseBelowTheLastRowStandsOnIt) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  // There is no row below this one, so the prompt replaces the dashes, and none of them may show
  // behind it.
  console.write(kLastRow, 0, std::string(79, '-'));
  scripted.type("x");
  EXPECT_EQ(waitForKey(console, " Weiter mit ENTER ..."), 'x');
  EXPECT_EQ(screenLine(console.screen(), kLastRow), " Weiter mit ENTER ...");
}

}  // namespace
}  // namespace rt::console
