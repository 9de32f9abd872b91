#pragma once

#include <functional>

class QTimer;
class QWidget;

namespace rt::gui {

// A panel follows its work area. The area's notices bring one reading at the
// next turn of the event loop, however many came in between; `full` when
// records were written, not only the record pointer moved. A slow look on the
// timer, skipped while the panel is hidden, catches what other workstations
// change, with a full reading every few looks.
void watchArea(QWidget& panel, QTimer& timer, int area, std::function<void(bool full)> read);

}  // namespace rt::gui
