#include "rt/gui/tone.h"

#include <QApplication>

namespace rt::gui {

void tone(int, int) { QApplication::beep(); }

}  // namespace rt::gui
