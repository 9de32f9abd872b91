/*
 * Runs the case frame through PRBEST with scripted keys and checks what it leaves behind: the
 * tables open after a visit to the case form, and the text F9 types after a create pass. In the F9
 * test the steps helper feeds the keys and calls back at each step, where the test stores or
 * deletes the new record.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui_testing.h"
#include "tables/opener.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;

class CaseFrame : public testing::FrameTest {
 protected:
  CaseFrame() { append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}}, {{"AUFTRNR", 7.0}, {"NAME", "Huber"}}}); }

  static std::string f9() { return rt::console::functionKeyText(rt::console::key::f(9)).value_or("-"); }
};

TEST_F(CaseFrame, NewFormOpensTheCaseFormAndComesBackToTheMenuWithTheTablesOpen) {
  std::string title;
  bool open = false;
  console_.type("N");
  console_.look([&] {
    // Set only when the look runs back at the menu, so a look that never came leaves it false and
    // fails the test.
    open = true;
    for (int area = 1; area <= 6; ++area) open = open && rt::db::area(area).isOpen();
  });
  console_.press(Esc);
  {
    rt::gui::testing::DialogScript script;
    script.then("caseForm", [&](QWidget& form) {
      title = form.windowTitle().toStdString();
      form.close();
    });
    run("PRBEST");
  }
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(title, "Bestattungs-Aufnahme/Pflege-Maske -- Tiro Vorlandtke Quellbrunn *");
  EXPECT_TRUE(open);
  EXPECT_FALSE(rt::db::area(1).isOpen());
}

// F9 types the case the create pass ended on, six places right-aligned.
TEST_F(CaseFrame, EachCreatePassBindsF9ToTheCaseNumber) {
  const struct {
    const char* name;
    std::vector<Value> keys;
    const char* step2;  // "j" stores the number, "a" deletes the new record
    std::string f9;
  } cases[] = {
      {"a case that exists", {Value("  4711")}, "", "  4711"},
      {"case 7", {Value("     7")}, "", "     7"},
      {"a new case", {Value("   815")}, "j", "   815"},
      {"a new case abandoned", {Value("   816")}, "a", "     0"},
      {"left at the key prompt", {}, "", "vorher"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The binding outlasts a run, so each case starts from a marker, which a pass left at the key
    // prompt must not touch.
    rt::console::setFunctionKey(9, "vorher");
    const std::string answer = c.step2;
    steps("upbest", c.keys, [answer](int step) {
      if (step != 2) return;
      // Without this put the new record has no number, which is why the abandoned case expects 0
      // padded to six places.
      if (answer == "j") rt::db::current().put("AUFTRNR", rt::expr::val(rt::memvars().text("nr")).value);
      if (answer == "a") tables::Satzdelete();
    });
    console_.type("1");
    // An existing number is refused, and the refusal waits for a key; the other cases bring none.
    if (std::string(c.step2).empty() && !c.keys.empty()) console_.hesitate().press(Enter);
    console_.press(Esc);
    run("PRBEST");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(f9(), c.f9);
  }
}

}  // namespace
}  // namespace frames
