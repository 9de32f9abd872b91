#pragma once

#include "rt/core/value.h"

class QWidget;

namespace dialogs {

// A window or a part of one kept in a named value (oCB, oFocSle). The value
// does not keep the window alive: once it is destroyed the value names none.
rt::Value windowValue(QWidget* window);
// nullptr for a destroyed window and for a value that holds none.
QWidget* windowOf(const rt::Value& value);
// The window a named value holds; nullptr when the value does not exist.
QWidget* namedWindow(std::string_view name);

}  // namespace dialogs
