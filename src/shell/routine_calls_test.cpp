/*
 * Checks what happens when a chosen routine is present and when it is missing. The fixture
 * registers one routine that works, and a dialog script answers the message boxes and collects
 * their texts, so that a test can compare both the number and the wording of the boxes.
 */
#include "shell/routine_calls.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "rt/expr/registry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "shell/shell_testing.h"
#include "shell/sub_menu.h"

namespace shell {
namespace {

using rt::Value;
using rt::gui::testing::DialogScript;

// No test may register this name, since the missing cases depend on its absence.
constexpr const char* kMissing = "NieEingebaut";

class RoutineCalls : public testing::ShellTest {
 protected:
  RoutineCalls() {
    rt::gui::testing::application();
    // Hands a value back in its argument, where it has one, and answers 7.
    rt::expr::routines().add("Eingebaut", [](std::vector<Value>& arguments) {
      // Writing to the argument shows that callChosen passes on the caller's own vector and not a
      // copy.
      if (!arguments.empty()) arguments[0] = Value("zurueck");
      return Value(7);
    });
  }

  // The script expects one message box per missing routine chosen, each
  // answered once read; its texts land in `told`.
  void expectBoxes(DialogScript& script, int count) {
    for (int box = 0; box < count; ++box)
      script.then("messageBox", [this](QWidget& window) {
        rt::gui::testing::hesitate();
        told.push_back(static_cast<QMessageBox&>(window).text().toStdString());
        rt::gui::testing::press(window, rt::gui::kEnter);
      });
  }

  // Filled by the scripted steps while a box is open; cleared for each case.
  std::vector<std::string> told;
};

TEST_F(RoutineCalls, AChosenRoutineRunsOrTheUserIsToldThatItIsNotBuiltIn) {
  struct Case {
    const char* name;
    bool builtIn;
  };
  for (const Case& c : {Case{"Eingebaut", true}, Case{kMissing, false}}) {
    told.clear();
    DialogScript script;
    // One box each for callChosen, chosenIsBuiltIn and the action from byName, which makes three
    // for a missing routine and none for a present one.
    expectBoxes(script, c.builtIn ? 0 : 3);
    std::vector<Value> arguments = {Value("hin")};
    const Value result = callChosen(c.name, arguments);
    EXPECT_EQ(result.isNumber() ? result.num() : 0, c.builtIn ? 7 : 0) << c.name;
    EXPECT_EQ(arguments.at(0).text(), c.builtIn ? "zurueck" : "hin") << c.name;
    EXPECT_EQ(chosenIsBuiltIn(c.name), c.builtIn) << c.name;
    byName(c.name)();
    EXPECT_TRUE(script.done()) << c.name;
    EXPECT_EQ(told, std::vector<std::string>(c.builtIn ? 0 : 3, "Diese Funktion ist noch nicht eingebaut.")) << c.name;
  }
}

TEST_F(RoutineCalls, AHookThatIsNotBuiltInStaysSilent) {
  // The script is left empty because callIfRegistered must give nil without opening a box.
  DialogScript script;
  std::vector<Value> arguments = {Value("hin")};
  EXPECT_TRUE(rt::expr::callIfRegistered(kMissing, arguments).isNil());
  EXPECT_EQ(rt::expr::callIfRegistered("Eingebaut", arguments).num(), 7);
  EXPECT_EQ(arguments.at(0).text(), "zurueck");
}

}  // namespace
}  // namespace shell
