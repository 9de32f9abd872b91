#pragma once

#include <string_view>

class QWidget;

namespace exchange {

// The owner of the boxes of the tracking: the form that provides oCB, or the
// application window.
QWidget* boxOwner();

// A fault of the tracking, with the tone of the tracking's faults.
void warn(std::string_view text);

}  // namespace exchange
