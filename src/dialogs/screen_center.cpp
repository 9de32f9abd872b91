/*
 * Centres a window by halving the space that its parent or the desktop leaves around it.
 */
#include "dialogs/screen_center.h"

#include <QWidget>

namespace dialogs {

rt::gui::Pos ScreenCenter(QWidget& window, bool move) {
  rt::gui::Size parent = rt::gui::desktopSize();
  if (!window.isWindow() && window.parentWidget() != nullptr)
    parent = {window.parentWidget()->width(), window.parentWidget()->height()};
  // A window wider than its parent gets a negative x: (300 - 400) / 2 is -50.
  rt::gui::Pos centre{(parent.width - window.width()) / 2, (parent.height - window.height()) / 2};
  if (move) rt::gui::place(window, centre, {window.width(), window.height()});
  return centre;
}

}  // namespace dialogs
