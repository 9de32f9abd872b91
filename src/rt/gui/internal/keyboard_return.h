#pragma once

#include <QPointer>
#include <QWidget>

namespace rt::gui {

// Held while a modal window of ours is open: when it has closed, the window
// that opened it has the keyboard again, at the part that had it, or at the
// part it last gave the focus to. The platform is not relied on for that:
// without a window manager the keyboard would go to no window at all, and a
// window that was only just being activated when the modal one opened has
// not had the focus yet.
class KeyboardReturn {
 public:
  // Made before the modal window shows; `owner` is what it was opened over
  // (none: the window the clerk was in).
  explicit KeyboardReturn(QWidget* owner);
  ~KeyboardReturn();
  KeyboardReturn(const KeyboardReturn&) = delete;
  KeyboardReturn& operator=(const KeyboardReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> part_;
  // An entry field's text marked and its cursor, as the clerk left them: a
  // text marked whole is still typed over.
  int cursor_ = -1;
  int selectionStart_ = -1;
  int selectionLength_ = 0;
};

}  // namespace rt::gui
