#pragma once

#include <string>
#include <string_view>

#include "rt/gui/dialog.h"

class QWidget;

namespace rt::gui {
class Label;
}

namespace exchange {

// A small window centred over `owner` (none: the desktop) that says how far a
// run is, while that window hides the console: from the first line shown
// until the object ends; it takes no input.
class WorkingWindow {
 public:
  WorkingWindow(std::string_view title, QWidget* owner);

  // A progress line, drawn at once.
  void show(const std::string& line);

 private:
  rt::gui::Dialog window_;
  rt::gui::Label* line_;
};

}  // namespace exchange
