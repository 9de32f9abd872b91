/*
 * Calls the shell's routines through the registry, as stored texts do, and checks the values that
 * come back. Each test registers the routines first; console input is scripted and the desktop
 * size is fixed, so no real user or screen matters.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include "rt/console/console.h"
#include "rt/console/console_testing.h"

#include "dialogs/dialogs.h"
#include "rt/expr/registry.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "shell/shell.h"

namespace shell {
namespace {

// Stored texts and later subsystems reach the shell by name.
TEST(Registration, RoutinesAnswerByTheirSystemNames) {
  registerRoutines();
  rt::console::testing::ScriptedConsole keys;
  auto& routines = rt::expr::routines();
  for (const char* name : {"MAIN", "EngineSetup", "EUROV", "CODEWOR2", "MWST", "MENUF", "F9", "TEMENUF", "SOMENUF",
                           "AdMenu", "AalMenu", "AalnMenu", "AaluMenu", "AaludMenu", "EROFF", "STANDARD"})
    EXPECT_TRUE(routines.has(name)) << name;
  for (const char* name : {"MagicHelpLabel", "ConvToOEMCPAK", "Vorschau_Ausgabe", "WIN_CLIP_FILE"}) {
    // The argument is there to show that a placeholder takes any and still answers false.
    const rt::Value answer = routines.call(name, {1});
    EXPECT_TRUE(answer.isLogical() && !answer.logical()) << name;
  }

  // EntKey must undo VerKey, since the code words in the settings record are read through EntKey.
  EXPECT_EQ(routines.call("EntKey", {routines.call("VerKey", {"SARG 1"})}).text(), "SARG 1");

  routines.call("__SETFUNCTION", {9, "  4711"});
  EXPECT_EQ(rt::console::functionKeyText(rt::console::key::f(9)), "  4711");
  EXPECT_EQ(routines.call("__SETFUNCTION", {9, "     1"}).text(), "  4711") << "the previous binding";

  const rt::Value lines = rt::Value::array({"1  eins", "!  Ende"});
  // Typed ahead, because the menu reads its key during the call; "!" picks the second line, hence
  // 2.
  keys.type("!");
  EXPECT_EQ(routines.call("BoxMenu", {lines, 6, 20, rt::Value(), rt::Value(), "Titel"}).num(), 2);
  EXPECT_TRUE(routines.call("BoxMenu", {rt::Value::array({"1  eins", 2})}).isNil()) << "a line that is no text";
  EXPECT_TRUE(routines.call("BoxMenu", {}).isNil());
}

TEST(Registration, AbsolutePosMeasuresAPartFromTheDesktop) {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  registerRoutines();
  QWidget window;
  rt::gui::place(window, {10, 38}, {400, 300});
  QWidget part(&window);
  rt::gui::place(part, {5, 7}, {20, 10});
  // Offsets add up from the lower-left corner: 10 + 5 gives x 15 and 38 + 7 gives y 45.
  const rt::Value at = rt::expr::routines().call("AbsolutePos", {dialogs::windowValue(&part)});
  ASSERT_TRUE(at.isArray());
  EXPECT_EQ(at.elements()[0].num(), 15);
  EXPECT_EQ(at.elements()[1].num(), 45);
  EXPECT_TRUE(rt::expr::routines().call("AbsolutePos", {rt::Value()}).isNil());
  // The size is shared by the process and would otherwise reach later tests.
  rt::gui::clearDesktopSize();
}

}  // namespace
}  // namespace shell
