#pragma once

#include <functional>

class QTimer;
class QWidget;

namespace rt::gui {

// The panels look at their work area a few times a second (they skip the
// look while hidden), and read it in full at once when another panel
// announces a change of it; a full reading every few looks catches changes
// made to other records than the current one.
void watchArea(QWidget& panel, QTimer& timer, int area, std::function<void(bool full)> look);

}  // namespace rt::gui
