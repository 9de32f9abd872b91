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

}  // namespace
}  // namespace rt::console
