#include "rt/gui/choice_buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "rt/gui/dialog.h"
#include "rt/gui/group_box.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"

namespace rt::gui {
namespace {

using testing::DialogScript;

class ChoiceButtonTest : public testing::GuiTest {};

// Seventeen radio buttons in one box over two rows and a no-answer button, a
// second box beside it: each box is one exclusive set.
TEST_F(ChoiceButtonTest, RadioButtonsOfOneBoxFormOneExclusiveSet) {
  Dialog dialog(nullptr, {5, 30}, {790, 300});
  dialog.setObjectName("dialog");
  auto* first = new GroupBox(&dialog, {10, 150}, {770, 80}, "Eine Frage");
  auto* second = new GroupBox(&dialog, {10, 60}, {770, 60});
  int rowA = -1;
  int rowB = -1;
  std::vector<RadioButton*> firstSet;
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < 8; ++k) {
      auto* button = new RadioButton(first, {10 + 93 * k, 40 - 20 * row}, {88, 20}, row == 0 ? "Filiale" : "");
      button->setSelectHandler([&, row, k] {
        rowA = row == 0 ? k + 1 : 0;
        rowB = row == 1 ? k + 1 : 0;
      });
      firstSet.push_back(button);
    }
  }
  auto* none = new RadioButton(first, {750, 40}, {20, 20});
  none->setSelectHandler([&] { rowA = rowB = 0; });
  none->setSelected(true);
  firstSet.push_back(none);
  auto* other = new RadioButton(second, {10, 20}, {181, 20}, "Vorvertrag");
  other->setSelected(true);

  EXPECT_EQ(firstSet[0]->geometry(), QRect(10, 80 - 40 - 20, 88, 20));
  DialogScript script;
  script.then("dialog", [&](QWidget&) {
    testing::click(*firstSet[7]);   // "sonst." of the first row
    testing::click(*firstSet[10]);  // the third of the second row
    dialog.endLoop();
  });
  dialog.run();
  EXPECT_EQ(rowA, 0);
  EXPECT_EQ(rowB, 3);
  int chosen = 0;
  for (RadioButton* button : firstSet) chosen += button->selected() ? 1 : 0;
  EXPECT_EQ(chosen, 1);
  EXPECT_TRUE(firstSet[10]->selected());
  EXPECT_TRUE(other->selected());
}

// A row of captioned answers over a row without captions, and a no-answer
// button without one at the end of the first: the arrow keys reach every
// answer of the set, the no-answer too, and stay where none lies that way.
TEST_F(ChoiceButtonTest, TheArrowKeysReachEveryAnswerWithOrWithoutACaption) {
  Dialog dialog(nullptr, {5, 30}, {790, 300});
  dialog.setObjectName("dialog");
  auto* box = new GroupBox(&dialog, {10, 150}, {770, 80});
  std::vector<RadioButton*> captioned;
  int answer = 0;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 4; ++k) {
      auto* button = new RadioButton(box, {10 + 93 * k, 40 - 20 * row}, {88, 20}, row == 0 ? "Antwort" : "");
      button->setSelectHandler([&answer, row, k] { answer = row == 0 ? k + 1 : -(k + 1); });
      if (row == 0) captioned.push_back(button);
    }
  (new RadioButton(box, {750, 40}, {20, 20}))->setSelectHandler([&answer] { answer = 9; });
  struct Step {
    int key;
    int answer;
  };
  const Step steps[] = {{kDown, -2}, {kUp, 2},   {kRight, 3}, {kRight, 4}, {kRight, 9},
                        {kRight, 9}, {kLeft, 4}, {kDown, -4}, {kLeft, -3}, {kDown, -3}};
  std::vector<int> answers;
  DialogScript script;
  script.then("dialog", [&](QWidget& window) {
    captioned[1]->setFocus();
    captioned[1]->click();
    for (const Step& step : steps) {
      testing::press(window, step.key);
      answers.push_back(answer);
    }
    dialog.endLoop();
  });
  dialog.run();
  std::vector<int> expected;
  for (const Step& step : steps) expected.push_back(step.answer);
  EXPECT_EQ(answers, expected);
}

TEST_F(ChoiceButtonTest, CheckBoxesReportTheUsersChangesOnly) {
  Dialog dialog(nullptr, {5, 30}, {300, 100});
  dialog.setObjectName("dialog");
  auto* box = new CheckBox(&dialog, {10, 50}, {150, 20}, "~Aktiv");
  std::vector<bool> reported;
  box->setSelectHandler([&](bool selected) { reported.push_back(selected); });
  box->setSelected(true);
  EXPECT_TRUE(reported.empty());
  box->setFocus();
  DialogScript script;
  script.then("dialog", [&](QWidget& window) {
    testing::press(window, kSpace);
    testing::press(window, alt('A'));
    dialog.endLoop();
  });
  dialog.run();
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  EXPECT_TRUE(box->selected());
  EXPECT_EQ(box->text(), "&Aktiv");
}

}  // namespace
}  // namespace rt::gui
