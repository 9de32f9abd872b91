/*
 * Fills two given widgets with sample controls, each new control being handed its parent, which
 * owns it.
 */
#include "questionnaire/questionnaire.h"
#include "rt/gui/choice_buttons.h"
#include "rt/gui/group_box.h"

namespace questionnaire {

void Dings(QWidget& oCtl1, QWidget& drawingArea) {
  new rt::gui::RadioButton(&oCtl1, {8, 32}, {128, 24}, "Radiobutton");
  new rt::gui::RadioButton(&oCtl1, {8, 8}, {120, 24}, "Radiobutton");
  auto* group = new rt::gui::GroupBox(&drawingArea, {232, 200}, {120, 104}, "Gruppe");
  // Created from the bottom up, so the first child is the lowest box.
  for (int y : {56, 32, 8}) new rt::gui::CheckBox(group, {8, y}, {104, 24}, "Checkbox");
}

}  // namespace questionnaire
