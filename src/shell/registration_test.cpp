#include <gtest/gtest.h>

#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "rt/expr/registry.h"
#include "shell/shell.h"

namespace shell {
namespace {

// Stored texts and later subsystems reach the shell by name.
TEST(Registration, RoutinesAnswerByTheirSystemNames) {
  registerRoutines();
  rt::console::testing::ScriptedConsole keys;
  auto& routines = rt::expr::routines();
  for (const char* name : {"MAIN", "EngineSetup", "EUROV", "CODEWOR2", "MWST", "MENUF", "F9", "TEMENUF", "SOMENUF",
                           "AdMenu", "AalMenu", "AalnMenu", "AaluMenu", "AaludMenu"})
    EXPECT_TRUE(routines.has(name)) << name;

  EXPECT_EQ(routines.call("EntKey", {routines.call("VerKey", {"SARG 1"})}).text(), "SARG 1");

  routines.call("__SETFUNCTION", {9, "  4711"});
  EXPECT_EQ(rt::console::functionKeyText(rt::console::key::f(9)), "  4711");
  EXPECT_EQ(routines.call("__SETFUNCTION", {9, "     1"}).text(), "  4711") << "the previous binding";

  const rt::Value lines = rt::Value::array({"1  eins", "!  Ende"});
  keys.type("!");
  EXPECT_EQ(routines.call("BoxMenu", {lines, 6, 20, rt::Value(), rt::Value(), "Titel"}).num(), 2);
  EXPECT_TRUE(routines.call("BoxMenu", {rt::Value::array({"1  eins", 2})}).isNil()) << "a line that is no text";
  EXPECT_TRUE(routines.call("BoxMenu", {}).isNil());
}

}  // namespace
}  // namespace shell
