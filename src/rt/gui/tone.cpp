/*
 * Sounds the desktop's warning beep for each tone and counts the calls.
 */
#include "rt/gui/tone.h"

#include <QApplication>
#include <atomic>

namespace rt::gui {

namespace {

std::atomic<int> sounded{0};

}  // namespace

void tone(int, int) {
  ++sounded;
  QApplication::beep();
}

int tonesSounded() { return sounded; }

}  // namespace rt::gui
