#pragma once

#include <QFocusEvent>

namespace rt::gui {

// A part loses the focus also when only its window gives up the keyboard: to a
// box or another window over it, or to a menu. The user has not left the part
// then, and comes back to it as it was.
inline bool windowLeft(const QFocusEvent& event) {
  return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

}  // namespace rt::gui
