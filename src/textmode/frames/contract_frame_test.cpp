/*
 * Drives the contract maintenance frame from its menu and checks which steps run, on which record,
 * and what is left in vbest. Most tests enter through VPRBEST, which closes the tables and
 * discards its working values on leaving; the last calls VSTAMM directly with values it sets
 * itself. The fake steps share state with the tests: typed, next and answer feed them, row7 and
 * seen record what they met. Number 4711 is in both tables, so a change made to best by mistake
 * would show.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "tables/table_sets.h"
#include "textmode/frames/frames.h"

namespace frames {
namespace {

using caseops::VPRBEST;

using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

constexpr const char* kNotThere = "Auftrags-Nr nicht vorhanden !!!";

// Contract 4711 of Meier beside case 4711 of Schulz, and stand-ins for the
// three case screens: step 1 takes the keys in `typed` one after the other and
// seeks them as typed, step 2 stores the number (a new record recalled), step 3 gives `answer` and in
// the delete function deletes.
class MaintenanceFrame : public caseops::testing::CaseOpsTest {
 protected:
  MaintenanceFrame() {
    registerRoutines();
    append("vbest", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}});
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}}});
    fake("upbest1", [this](std::vector<Value>&) {
      // Recorded before the key is handed out, so an entry shows what the pass before left in row
      // 7.
      row7.push_back(message());
      // Once the keys run out the fake gives "!", which ends the function, instead of reading past
      // the end of typed.
      const std::string key = next < typed.size() ? typed[next++] : "!";
      rt::memvars().set("nr", key);
      if (key != "!") rt::db::area(1).seek(Value(key));
      return Value();
    });
    fake("upbest2", [this](std::vector<Value>&) {
      rt::db::WorkArea& contracts = rt::db::area(1);
      // The star marks a record that is deleted when step 2 begins: "2 1 *" is step 2, function 1,
      // an empty name and a deleted record.
      seen.push_back("2 " + rt::memvars().text("funk") + " " + rt::trim(contracts.get("NAME").text()) +
                     (contracts.deleted() ? "*" : ""));
      EXPECT_TRUE(contracts.lock());
      // As the case screens store a new record: recalled with its number.
      if (contracts.deleted()) contracts.recall();
      contracts.put("AUFTRNR", rt::expr::val(rt::memvars().text("nr")));
      // Written before the lock goes, so that no other station can lock the record while the new
      // values are still pending.
      contracts.commit();
      contracts.unlockAll();
      return Value();
    });
    fake("upbest3", [this](std::vector<Value>&) {
      rt::db::WorkArea& contracts = rt::db::area(1);
      seen.push_back("3 " + rt::memvars().text("funk") + " " + rt::trim(contracts.get("NAME").text()));
      rt::memvars().set("antw", answer);
      // funk is "3" for the delete function, although its menu key is L. Showing runs this step as
      // well and must not delete.
      if (rt::memvars().text("funk") == "3" && contracts.lock()) contracts.deleteRecord();
      return Value();
    });
  }

  // Row 7 from column 5, where the frame puts its refusals.
  std::string message() {
    std::string text;
    for (int column = 5; column < 75; ++column)
      text += static_cast<char>(console_.console().screen().at(7, column).character);
    return rt::trimRight(text);
  }

  Texts typed;
  std::size_t next = 0;
  std::string answer = "n";
  // Row 7 whenever step 1 begins; what steps 2 and 3 saw: step, funk, name.
  Texts row7;
  Texts seen;
};

TEST_F(MaintenanceFrame, CreateAppendsAFreeNumberAndRefusesATakenOne) {
  // 000815 is free and reaches step 2. 004711 is taken, and its refusal uses the one scripted
  // Enter and shows as the third entry of row7. The "!" ends the function, and Esc the menu.
  typed = {"000815", "004711", "!"};
  console_.type("1").hesitate().press(Enter).press(Esc);
  VPRBEST();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(seen, Texts({"2 1 *"})) << "a new contract is deleted until stored";
  EXPECT_EQ(row7, Texts({"", "", "Auftrags-Nr bereits vorhanden !!!"}));
  EXPECT_FALSE(rt::db::area(1).isOpen()) << "every table closed on leaving";
  EXPECT_FALSE(rt::memvars().exists("prog1")) << "working values discarded";
  EXPECT_EQ(numbers("vbest"), std::vector<int>({4711, 815}));
  EXPECT_EQ(numbers("best"), std::vector<int>({4711}));
}

TEST_F(MaintenanceFrame, ShowAndDeleteFindAContractOnlyUnderItsLeadingZeros) {
  struct Case {
    const char* name;
    const char* function;
    std::string answer;
    Texts seen;
    std::vector<int> left;
  };
  // Deleting comes last, because the cases share one table and it removes the only contract.
  const Case cases[] = {
      {"show", "2", "n", {"3 2 Meier"}, {4711}},
      {"show and change", "2", "J", {"3 2 Meier", "2 2 Meier"}, {4711}},
      {"delete", "L", "n", {"3 3 Meier"}, {}},
  };
  for (const Case& c : cases) {
    // The fakes keep their state between rounds, so keys, position and records start afresh here.
    typed = {"4711  ", "004711", "!"};
    next = 0;
    row7.clear();
    seen.clear();
    answer = c.answer;
    console_.type(c.function).hesitate().press(Enter).press(Esc);
    VPRBEST();
    EXPECT_TRUE(console_.scriptDone()) << c.name;
    // Two entries come from one refusal: the one for "4711  " still stands in row 7 when step 1
    // begins for the third time, after 004711 was found.
    EXPECT_EQ(row7, Texts({"", kNotThere, kNotThere})) << c.name;
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_EQ(numbers("vbest"), c.left) << c.name;
    EXPECT_EQ(numbers("best"), std::vector<int>({4711})) << c.name;
  }
}

TEST_F(MaintenanceFrame, NewFormOpensTheCaseFormOnTheContracts) {
  std::string title;
  bool preNeed = false;
  // Bound before the run, so that the F10 queued after N picks the exit line once the form is
  // closed.
  rt::console::setFunctionKey(10, "!     ");
  console_.type("N").press(rt::console::key::f(10));
  {
    Script script;
    script.then("caseForm", [&](QWidget& form) {
      title = form.windowTitle().toStdString();
      // Read while the form is open, as the frame has already been left when VPRBEST returns.
      preNeed = tables::isPreNeed();
      form.close();
    });
    script.then("messageBox", click("no"));
    VPRBEST();
  }
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(title, "Vorvertrags-Aufnahme/Pflege-Maske -- Tiro Vorlandtke Quellbrunn *");
  EXPECT_TRUE(preNeed);
}

TEST_F(MaintenanceFrame, AStepNotBuiltInIsToldOnceAndEndsTheFunction) {
  // VPRBEST is not run here, so the test prepares what VSTAMM relies on, including step names that
  // no routine has.
  rt::memvars().set("schdat", "1111110");
  tables::VDATEI();
  rt::Memvars& values = rt::memvars();
  values.set("unr", "9.1  ");
  values.set("ueb", "Vertrag");
  values.set("lg", 6);
  for (const char* step : {"prog1", "prog2", "prog3"}) values.set(step, std::string("fehlt_") + step);
  int messages = 0;
  // Create, show and delete each stop at their first missing step, which makes 3 boxes. A function
  // that went on would bring up a further box with no handler left in the script.
  console_.type("12L").press(Esc);
  {
    Script script;
    for (int i = 0; i < 3; ++i)
      script.then("messageBox", [&](QWidget& box) {
        ++messages;
        rt::gui::testing::hesitate();
        press(rt::gui::kEnter)(box);
      });
    VSTAMM();
  }
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(messages, 3);
  EXPECT_EQ(numbers("vbest"), std::vector<int>({4711})) << "nothing appended";
}

}  // namespace
}  // namespace frames
