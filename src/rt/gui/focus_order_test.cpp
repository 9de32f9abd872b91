#include "rt/gui/focus_order.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/focus_handlers.h"
#include "rt/gui/group_box.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/multi_line_field.h"
#include "rt/gui/push_button.h"

namespace rt::gui {
namespace {

using testing::DialogScript;
using testing::press;

// Two group boxes side by side, a row of fields under them, a note and a row
// of buttons, made out of reading order; a read-only and a hidden field.
class FocusOrderTest : public testing::GuiTest {
 protected:
  FocusOrderTest() {
    dialog.setObjectName("sample");
    new GroupBox(&dialog, {210, 150}, {180, 140});
    new GroupBox(&dialog, {10, 150}, {180, 140});
    field("c2", {220, 110});
    field("b1", {220, 250});
    field("a2", {20, 220});
    field("c1", {20, 110});
    field("a1", {20, 250});
    field("b2", {220, 220})->setEditable(false);
    field("hidden", {20, 80})->hide();
    note = new MultiLineField(&dialog, {20, 40}, {300, 40});
    note->setObjectName("note");
    note->setTabLeaves(true);
    button("cancel", {300, 10});
    button("ok", {220, 10});
    button("inA", {100, 160});
  }

  EntryField* field(const char* name, Pos pos) {
    auto* made = new EntryField(&dialog, pos, {150, 22});
    made->setObjectName(name);
    return made;
  }
  void button(const char* name, Pos pos) { (new PushButton(&dialog, pos, {70, 22}, name))->setObjectName(name); }

  static std::vector<std::string> names(const std::vector<QWidget*>& parts) {
    std::vector<std::string> made;
    for (const QWidget* part : parts) made.push_back(part->objectName().toStdString());
    return made;
  }
  std::string focus() const {
    const QWidget* part = dialog.focusWidget();
    return part != nullptr ? part->objectName().toStdString() : std::string("-");
  }

  // Runs the dialog with the focus on `start`, presses each key and notes where the focus went.
  std::vector<std::string> walk(const char* start, const std::vector<int>& keys) {
    std::vector<std::string> visited;
    DialogScript script;
    script.then("sample", [&](QWidget& window) {
      testing::find(window, start)->setFocus();
      for (int key : keys) {
        press(window, key);
        QApplication::processEvents();
        visited.push_back(focus());
      }
      dialog.endLoop();
    });
    dialog.run();
    return visited;
  }

  Dialog dialog{nullptr, {0, 0}, {400, 300}};
  MultiLineField* note;
};

TEST_F(FocusOrderTest, FieldsGoGroupByGroupTopToBottomLeftToRightThenTheButtons) {
  dialog.show();
  EXPECT_EQ(names(focusOrder(dialog, false)), (std::vector<std::string>{"a1", "a2", "b1", "c1", "c2", "note"}));
  EXPECT_EQ(names(focusOrder(dialog, true)),
            (std::vector<std::string>{"a1", "a2", "b1", "c1", "c2", "note", "inA", "ok", "cancel"}));
}

// Group boxes in two columns: the left one first, top to bottom, two boxes
// side by side there left to right, each with the field standing right above
// it; then the right column and the field below its box.
TEST_F(FocusOrderTest, ColumnsOfGroupBoxesAreReadLeftColumnFirstEachWithTheFieldHeadingIt) {
  Dialog columns{nullptr, {0, 0}, {400, 300}};
  new GroupBox(&columns, {10, 150}, {120, 100});
  new GroupBox(&columns, {140, 150}, {110, 100});
  new GroupBox(&columns, {10, 20}, {240, 120});
  new GroupBox(&columns, {270, 150}, {120, 100});
  const std::pair<const char*, Pos> fields[] = {
      {"r2", {280, 40}},  {"l3b", {150, 100}}, {"r1", {280, 220}},   {"head2", {150, 255}}, {"l2a", {150, 220}},
      {"l3a", {20, 100}}, {"l1b", {20, 190}},  {"head1", {20, 255}}, {"l1a", {20, 220}},
  };
  for (const auto& [name, pos] : fields) (new EntryField(&columns, pos, {100, 22}))->setObjectName(name);
  columns.show();
  EXPECT_EQ(names(focusOrder(columns, false)),
            (std::vector<std::string>{"head1", "l1a", "l1b", "head2", "l2a", "l3a", "l3b", "r1", "r2"}));
}

// Where the program puts the focus for typing, the field is entered as Enter
// enters it: what is typed replaces its text.
TEST_F(FocusOrderTest, AFieldTheProgramEntersTakesTheTypingInPlaceOfItsText) {
  auto* a1 = testing::find<EntryField>(dialog, "a1");
  a1->setText("Elisabeth");
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    enterPart(*a1);
    testing::type(window, "Anna");
    dialog.endLoop();
  });
  dialog.run();
  EXPECT_EQ(a1->text(), "Anna");
}

TEST_F(FocusOrderTest, EnterAndDownGoToTheNextFieldUpToThePreviousTabThroughFieldsAndButtons) {
  EXPECT_EQ(walk("a1", {kEnter, kDown, kUp, kEnter, kEnter, kEnter, kEnter}),
            (std::vector<std::string>{"a2", "b1", "a2", "b1", "c1", "c2", "note"}));
  // Enter and Down type into the note; Tab leaves it, and goes round from the last button.
  EXPECT_EQ(walk("note", {kEnter, kDown, kTab, kTab, kTab, kTab, shift(kTab)}),
            (std::vector<std::string>{"note", "note", "inA", "ok", "cancel", "a1", "cancel"}));
}

TEST_F(FocusOrderTest, AFieldThatRefusesEntryIsPassedOverAndARuleSendsTheFocusOn) {
  testing::find<EntryField>(dialog, "a2")->setEnabled(false);
  // As a field rule does: leaving a1 sends the focus to c2.
  setFocusLossHandler(*testing::find(dialog, "a1"), [this](QWidget&) {
    if (dialog.focusWidget() != testing::find(dialog, "c2")) testing::find(dialog, "c2")->setFocus();
  });
  EXPECT_EQ(walk("a1", {kEnter}), std::vector<std::string>{"c2"});
  EXPECT_EQ(walk("b1", {kUp}), std::vector<std::string>{"a1"});
  keepOutOfSteps(*testing::find(dialog, "c1"));
  EXPECT_EQ(walk("b1", {kEnter, kTab}), (std::vector<std::string>{"c2", "note"}));
  // Reached by other keys, a part the steps pass over steps on from its place.
  EXPECT_EQ(walk("c1", {kTab}), std::vector<std::string>{"c2"});
  EXPECT_EQ(walk("c1", {shift(kTab)}), std::vector<std::string>{"b1"});
}

TEST_F(FocusOrderTest, AKeyTheLoopDropsOrAPartThatMovesByItselfKeepsTheFocus) {
  dialog.bindKey(kDown, [this](const Event&) { dialog.dropKey(); });
  setMovesByItself(*testing::find(dialog, "b1"));
  EXPECT_EQ(walk("a1", {kDown, kEnter, kEnter, kEnter}), (std::vector<std::string>{"a1", "a2", "b1", "b1"}));
}

}  // namespace
}  // namespace rt::gui
