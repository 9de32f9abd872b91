#include "rt/console/pause.h"

#include <gtest/gtest.h>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"

namespace rt::console {
namespace {

using testing::screenLine;
using testing::ScriptedConsole;

// A prompt indented with blanks inside a framed screen leaves the frame's
// border standing, and its other blanks clear an earlier message.
TEST(PauseTest, LeadingBlanksLeaveTheBorderStandingAndClearTheRest) {
  ScriptedConsole scripted;
  Console& console = scripted.console();
  console.box(0, 0, 24, 79, "+-+|+-+|");
  console.write(11, 1, "Auftrag");
  console.screen().setCursor(10, 5);
  scripted.press(key::Enter);
  pause(console, "     Weiter mit ENTER ...");
  EXPECT_TRUE(scripted.scriptDone());
  EXPECT_EQ(screenLine(console.screen(), 11).substr(0, 30), "|    Weiter mit ENTER ...     ");
}

// The clerk pressed F2, which brought what the pause waits under, and typed
// on: a page asked for takes the key typed on; a notice that came on its own
// takes only the first key pressed after a pause, however late the keys
// typed on reach it.
TEST(PauseTest, ANoticeThatCameOnItsOwnWaitsForAKeyPressedAfterAPause) {
  const struct {
    Coming coming;
    int answered;
  } cases[] = {{Coming::Asked, 'x'}, {Coming::OnItsOwn, 'y'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coming == Coming::Asked ? "asked" : "on its own");
    ScriptedConsole scripted;
    Console& console = scripted.console();
    scripted.press(key::f(2)).type("x").press(key::Enter).later(100).type("z").hesitate().type("y");
    EXPECT_EQ(console.readKey(), key::f(2));
    EXPECT_EQ(waitForKey(console, "Auftrag nicht vorhanden", c.coming), c.answered);
  }
}

}  // namespace
}  // namespace rt::console
