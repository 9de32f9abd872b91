#pragma once

class QWidget;

namespace rt::gui {

// What a dialog's loop sees, in the platform's event numbers, so that each
// dialog's event table reads as it was written.
struct Event {
  static constexpr int kKeyboard = 1048580;
  static constexpr int kClick = 1048589;
  static constexpr int kDoubleClick = 1048592;
  static constexpr int kActivation = 1048609;
  static constexpr int kClose = 1048632;
  // The first user event; a dialog may post any number from here on.
  static constexpr int kUser = 134217728;

  int code = 0;
  // The key code of a keyboard event (see keys.h).
  int key = 0;
  // The part the event is meant for (the one holding the input focus for a key,
  // the one under the mouse for a click); the dialog itself when no part is.
  QWidget* target = nullptr;

  bool isKey(int keyCode) const { return code == kKeyboard && key == keyCode; }
};

}  // namespace rt::gui
