#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <vector>

#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"

namespace questionnaire {
namespace {

using rt::gui::testing::find;
using rt::gui::testing::press;

class AnswerKeys : public testing::QuestionnaireTest {};

// The arrow keys reach every answer of a group: down from a branch to the
// captionless second row, right from the last kind of order or place to its
// no-answer button, which takes a mistaken answer back; Tab and Enter pass
// the second branch row but stop on each no-answer button, and Tab from an
// answer of that row goes on to the next group. What the page
// stores is what the keys left.
TEST_F(AnswerKeys, TheArrowKeysReachEveryAnswerAndTabEachButTheSecondBranchRow) {
  append("best", {{{"AUFTRNR", 4711.0}, {"SONST1", "~0000000 0.00 0.00  .  .    "}}});
  openTable("best");
  runRadio([](QWidget& page) {
    testing::choose(page, "nG1a_3");
    press(page, rt::gui::kDown);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG1b_3")->isChecked());
    press(page, rt::gui::kTab);
    EXPECT_EQ(page.focusWidget()->objectName(), "nG2_1") << "Tab from the second branch row goes on to the order";
    find<QWidget>(page, "nG1b_3")->setFocus();
    press(page, rt::gui::shift(rt::gui::kTab));
    EXPECT_EQ(page.focusWidget()->objectName(), "nG1_0");
    testing::choose(page, "nG2_4");
    press(page, rt::gui::kRight);
    press(page, rt::gui::kRight);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG2_0")->isChecked());
    testing::choose(page, "nG3_3");
    press(page, rt::gui::kRight);
    press(page, rt::gui::kLeft);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG3_3")->isChecked());
    std::vector<std::string> stops;
    for (QWidget* part : rt::gui::focusOrder(page, true))
      if (qobject_cast<QRadioButton*>(part) != nullptr) stops.push_back(part->objectName().toStdString());
    for (const char* answer : {"nG1a_1", "nG1_0", "nG2_0", "nG3_0", "nG4_0", "nG5_0", "nG6_0"})
      EXPECT_NE(std::ranges::find(stops, answer), stops.end()) << answer;
    for (const std::string& stop : stops) EXPECT_FALSE(stop.starts_with("nG1b")) << stop;
    find<QWidget>(page, "nG2_5")->setFocus();
    press(page, rt::gui::kTab);
    EXPECT_EQ(page.focusWidget()->objectName(), "nG2_0");
  });
  EXPECT_EQ(stored("SONST1").substr(0, 8), "~0303000");
}

}  // namespace
}  // namespace questionnaire
