#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>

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

// The arrow keys move an answer only to another captioned one: not down from
// a branch to the captionless second row, nor right from the last kind of
// order to the no-answer button; what the page stores is what it shows.
TEST_F(AnswerKeys, TheArrowKeysNeverChooseAnAnswerWithoutACaption) {
  append("best", {{{"AUFTRNR", 4711.0}, {"SONST1", "~0000000 0.00 0.00  .  .    "}}});
  openTable("best");
  runRadio([](QWidget& page) {
    testing::choose(page, "nG1a_3");
    press(page, rt::gui::kDown);
    testing::choose(page, "nG2_4");
    press(page, rt::gui::kRight);
    press(page, rt::gui::kRight);
    EXPECT_TRUE(find<QAbstractButton>(page, "nG1a_3")->isChecked());
    EXPECT_TRUE(find<QAbstractButton>(page, "nG2_5")->isChecked());
    // Nor do Tab and Enter stop on one.
    int answers = 0;
    for (QWidget* part : rt::gui::focusOrder(page, true))
      if (auto* answer = qobject_cast<QRadioButton*>(part)) {
        ++answers;
        EXPECT_FALSE(answer->text().isEmpty()) << answer->objectName().toStdString();
      }
    EXPECT_GT(answers, 0);
  });
  EXPECT_EQ(stored("SONST1").substr(0, 8), "~3050000");
}

}  // namespace
}  // namespace questionnaire
