#include "rt/gui/internal/keyboard_return.h"

#include <QApplication>
#include <QLineEdit>

namespace rt::gui {

namespace {

// The window the clerk is in: the active one, else the innermost modal window
// still open, else a window of the program that is shown.
QWidget* currentWindow() {
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) return active;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip) return window;
  return nullptr;
}

bool takesFocusIn(const QWidget& part, const QWidget& window) {
  return part.window() == &window && part.isVisible() && part.isEnabled();
}

// A window that a modal one still open blocks takes no keys: that one has them.
QWidget* unblocked(QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != &window && !modal->isAncestorOf(&window) ? modal : &window;
}

}  // namespace

KeyboardReturn::KeyboardReturn(QWidget* owner) : window_(owner != nullptr ? owner->window() : currentWindow()) {
  if (window_.isNull()) return;
  QWidget* focus = QApplication::focusWidget();
  part_ = focus != nullptr && focus->window() == window_ ? focus : window_->focusWidget();
  if (const auto* line = qobject_cast<const QLineEdit*>(part_.data())) {
    cursor_ = line->cursorPosition();
    selectionStart_ = line->selectionStart();
    selectionLength_ = line->selectionLength();
  }
}

KeyboardReturn::~KeyboardReturn() {
  QWidget* window = window_ && window_->isVisible() ? window_.data() : currentWindow();
  if (window == nullptr) return;
  window = unblocked(*window);
  QWidget* part = part_ && takesFocusIn(*part_, *window) ? part_.data() : window->focusWidget();
  window->activateWindow();
  (part != nullptr ? part : window)->setFocus();
  auto* line = qobject_cast<QLineEdit*>(part);
  if (line == nullptr || part != part_ || cursor_ < 0) return;
  if (selectionStart_ >= 0)
    line->setSelection(selectionStart_, selectionLength_);
  else
    line->setCursorPosition(cursor_);
}

}  // namespace rt::gui
