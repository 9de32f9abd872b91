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

// A group of answers is one stop for Tab, entered at its ticked answer, as
// the platform has radio groups; the arrow keys move within the group and
// reach every answer, down from a branch to the captionless second row and
// right from the last kind of order to its no-answer button, which takes a
// mistaken answer back. The page opens at the ticked branch. What the page
// stores is what the keys left.
TEST_F(AnswerKeys, TabGoesFromGroupToGroupAndTheArrowKeysWithinOne) {
  append("best", {{{"AUFTRNR", 4711.0}, {"SONST1", "~0200000 0.00 0.00  .  .    "}}});
  openTable("best");
  runRadio([](QWidget& page) {
    const auto focused = [&page] { return page.focusWidget()->objectName().toStdString(); };
    EXPECT_EQ(focused(), "nG1b_2") << "the page opens where Tab enters it";
    testing::choose(page, "nG1a_3");
    press(page, rt::gui::kDown);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG1b_3")->isChecked());
    press(page, rt::gui::kTab);
    EXPECT_EQ(focused(), "nG2_0") << "Tab leaves the branches for the order, at its ticked no-answer";
    press(page, rt::gui::shift(rt::gui::kTab));
    EXPECT_EQ(focused(), "nG1b_3") << "and comes back at the ticked branch";
    testing::choose(page, "nG2_4");
    press(page, rt::gui::kRight);
    press(page, rt::gui::kRight);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG2_0")->isChecked());
    press(page, rt::gui::kTab);
    EXPECT_FALSE(focused().starts_with("nG2")) << focused();
    testing::choose(page, "nG3_3");
    press(page, rt::gui::kRight);
    press(page, rt::gui::kLeft);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG3_3")->isChecked());
    std::vector<std::string> stops;
    for (QWidget* part : rt::gui::focusOrder(page, true))
      if (qobject_cast<QRadioButton*>(part) != nullptr) stops.push_back(part->objectName().toStdString());
    for (const char* group : {"nG1", "nG2_", "nG3_", "nG4_", "nG5_", "nG6_"})
      EXPECT_EQ(std::ranges::count_if(stops, [group](const std::string& stop) { return stop.starts_with(group); }), 1)
          << group;
    EXPECT_NE(std::ranges::find(stops, "nG3_3"), stops.end());
  });
  EXPECT_EQ(stored("SONST1").substr(0, 8), "~0303000");
}

}  // namespace
}  // namespace questionnaire
