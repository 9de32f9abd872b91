#pragma once

#include "rt/gui/geometry.h"

class QWidget;

namespace dialogs {

// ScreenCenter: where the window stands centred in its parent (on the
// desktop for a window); moved there when `move` is set.
rt::gui::Pos ScreenCenter(QWidget& window, bool move);

}  // namespace dialogs
