/*
 * Checks the sample controls by searching the two parent widgets for their children, then
 * comparing each one's position, size and caption with a table of expected values.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "questionnaire/questionnaire.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"

namespace questionnaire {
namespace {

class SampleControls : public rt::gui::testing::GuiTest {};

TEST_F(SampleControls, DingsAddsTwoRadioButtonsAndAGroupOfThreeCheckBoxes) {
  QWidget oCtl1;
  oCtl1.resize(200, 80);
  QWidget drawingArea;
  drawingArea.resize(400, 400);
  Dings(oCtl1, drawingArea);

  struct Part {
    QAbstractButton* button;
    rt::gui::Pos pos;
    int width;
    QString caption;
  };
  const QList<QRadioButton*> radios = oCtl1.findChildren<QRadioButton*>();
  const QList<QGroupBox*> groups = drawingArea.findChildren<QGroupBox*>();
  // The counts are asserted before the lists are indexed; a missing control ends the test here
  // instead of reading past a list's end.
  ASSERT_EQ(radios.size(), 2);
  ASSERT_EQ(groups.size(), 1);
  const QList<QCheckBox*> checks = groups[0]->findChildren<QCheckBox*>();
  ASSERT_EQ(checks.size(), 3);
  EXPECT_EQ(groups[0]->title(), "Gruppe");
  EXPECT_EQ(rt::gui::position(*groups[0]), (rt::gui::Pos{232, 200}));
  EXPECT_EQ(groups[0]->size(), QSize(120, 104));
  // The rows follow creation order, not the order on screen: the radio button at y 32 comes before
  // the one at y 8, and the check boxes run 56, 32, 8.
  const Part parts[] = {
      {radios[0], {8, 32}, 128, "Radiobutton"}, {radios[1], {8, 8}, 120, "Radiobutton"},
      {checks[0], {8, 56}, 104, "Checkbox"},    {checks[1], {8, 32}, 104, "Checkbox"},
      {checks[2], {8, 8}, 104, "Checkbox"},
  };
  for (const Part& part : parts) {
    EXPECT_EQ(rt::gui::position(*part.button), part.pos) << part.caption.toStdString();
    EXPECT_EQ(part.button->size(), QSize(part.width, 24)) << part.caption.toStdString();
    EXPECT_EQ(part.button->text(), part.caption);
  }
}

}  // namespace
}  // namespace questionnaire
