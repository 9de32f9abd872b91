#include <gtest/gtest.h>

#include <QMessageBox>

#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"

namespace registers {
namespace {

namespace key = rt::console::key;
using Calls = std::vector<std::string>;

// Routines of other subsystems stand in by name and note the code they ran under.
class MenusTest : public testing::RegistersTest {
 protected:
  void standIn(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      rt::expr::routines().add(name, [this, name](std::vector<rt::Value>&) {
        calls.push_back(name + "(" + rt::memvars().text("prog") + ")");
        return rt::Value();
      });
  }
  // A message box that says a routine is not built in yet.
  void expectNotBuilt(rt::gui::testing::DialogScript& script) {
    script.then("messageBox", [this](QWidget& box) {
      told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
      rt::gui::testing::press(box, rt::gui::kEnter);
    });
  }
  Calls calls;
  std::vector<std::string> told;
};

TEST_F(MenusTest, TheCashBookMenuRunsEachCodeWholeAndNamesWhatIsNotBuilt) {
  standIn({"PRBUCH", "PRTEXT", "DRBUCH", "DRBUCHSU", "DRBUCHAU"});
  rt::gui::testing::DialogScript script;
  expectNotBuilt(script);
  std::string numbering, checkRun;
  console_.type("12456");
  console_.type("3");
  // The numbering: both fields as offered, then no.
  console_.type("-").hesitate().press(key::Enter, 2).look([&] { numbering = screenLine(2); }).type("n");
  // Line 9 and the dots redraw only; "P" is line 10, the check run, not line 1.
  console_.press(key::End).press(key::Up, 4).press(key::Enter);
  console_.press(key::End).press(key::Up).press(key::Enter);
  console_.type("P").look([&] { checkRun = screenLine(5); }).type("n");
  console_.press(key::Esc);
  KASSEF();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(script.done());
  EXPECT_EQ(calls, (Calls{"PRBUCH(1)", "PRTEXT(2)", "DRBUCH(4)", "DRBUCHSU(5)", "DRBUCHAU(6)"}));
  EXPECT_EQ(told, std::vector<std::string>{"Diese Funktion ist noch nicht eingebaut."});
  EXPECT_NE(numbering.find("6.7    Automatische Beleg-Nr-Vergabe"), std::string::npos) << numbering;
  EXPECT_NE(checkRun.find("Achtung, alle Index-Bereiche werden neu gesetzt !!!"), std::string::npos) << checkRun;
  EXPECT_EQ(rt::memvars().text("prog"), "!");
}

TEST_F(MenusTest, TheYearEndMenuRunsItsThreeLinesAndClosesTheTablesAfterTheNewYear) {
  standIn({"DRLZU"});
  // The new stock year leaves its table open, as its run does.
  rt::expr::routines().add("ERLZU", [this](std::vector<rt::Value>&) {
    calls.push_back("ERLZU(" + rt::memvars().text("prog") + ")");
    EXPECT_TRUE(rt::db::area(1).use("C:\\QIRA\\lzu"));
    return rt::Value();
  });
  std::string inventory;
  console_.type("2").look([&] { inventory = screenLine(7); }).type("n");
  console_.type("1");
  console_.type("3");
  console_.press(key::End).press(key::Up, 2).press(key::Enter);
  console_.press(key::Esc);
  JAMENUF();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(calls, (Calls{"DRLZU(1)", "ERLZU(3)"}));
  EXPECT_NE(inventory.find("****  A C H T U N G  ****"), std::string::npos) << inventory;
  EXPECT_EQ(rt::db::findArea("lzu"), nullptr);
}

}  // namespace
}  // namespace registers
