#pragma once

#include <string>
#include <vector>

#include "rt/gui/geometry.h"
#include "rt/gui/panel_column.h"

class QWidget;

namespace caseops {

// A window on the desktop that lists the records of a work area from its
// current record on, for the user to pick one.
struct PickWindow {
  const char* objectName;
  std::string title;
  rt::gui::Size size;
  int background;  // palette index
  int area;
  int widthPercent;
  std::vector<rt::gui::PanelColumn> columns;
  rt::gui::Pos pos{10, 10};
  // Of the window's height, from its top.
  int heightPercent = 100;
};

// A column that shows a field, `width` characters wide.
rt::gui::PanelColumn column(std::string field, std::string heading, int width);

// True when the user picked the current row (Enter, F10, a double click or the
// close button), which is then the area's current record; false after Esc.
bool pickRecord(const PickWindow& spec, QWidget* owner);

}  // namespace caseops
