#include "rt/gui/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

#include "rt/gui/focus_order.h"
#include "rt/gui/internal/answer_keys.h"
#include "rt/gui/internal/keyboard_return.h"
#include "rt/gui/internal/posted_events.h"
#include "rt/gui/keys.h"
#include "rt/gui/loop_faults.h"
#include "rt/gui/part.h"
#include "rt/gui/pending_edit.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"

namespace rt::gui {

Dialog::Dialog(QWidget* owner, Pos pos, Size size, const PresParams& presentation)
    : QDialog(owner != nullptr ? owner->window() : nullptr) {
  updateFlags();
  setGeometry(qtRect(pos, size, desktopSize().height));
  applyPresentation(*this, presentation);
}

Dialog::~Dialog() {
  if (loop_ != nullptr) loop_->exit();
  qApp->removeEventFilter(this);
}

void Dialog::setTitle(std::string_view cp850) { setWindowTitle(toQt(cp850)); }

std::string Dialog::title() const { return fromQt(windowTitle()); }

void Dialog::setTaskListEntry(bool shown) {
  taskListEntry_ = shown;
  updateFlags();
}

void Dialog::setMinimizeButton(bool shown) {
  minimizeButton_ = shown;
  updateFlags();
}

void Dialog::setMaximizeButton(bool shown) {
  maximizeButton_ = shown;
  updateFlags();
}

void Dialog::updateFlags() {
  Qt::WindowFlags flags = (taskListEntry_ ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
  if (maximizeButton_) flags |= Qt::WindowMaximizeButtonHint;
  QRect keep = geometry();
  setWindowFlags(flags);
  setGeometry(keep);
}

void Dialog::setFixedBorder(bool fixed) {
  if (fixed) return setFixedSize(size());
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Dialog::setUpdatesLocked(bool locked) {
  setUpdatesEnabled(!locked);
  if (!locked) update();
}

void Dialog::bindKey(int code, Handler action) { keyTable_.push_back({code, std::move(action)}); }

void Dialog::bindAnswerKey(int code, Handler action) {
  bindKey(code, [this, action = std::move(action)](const Event& event) {
    if (answerByKey())
      action(event);
    else
      dropKey();
  });
}

void Dialog::setEventHandler(Handler handler) { eventHandler_ = std::move(handler); }

void Dialog::setCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }

void Dialog::run() {
  const KeyboardReturn keyboard(parentWidget());
  endRequested_ = false;
  setWindowModality(Qt::ApplicationModal);
  LoopFaults faults([this] { endLoop(); });
  qApp->installEventFilter(this);
  keepAnswersFirst();
  setGeometry(onDesktop(geometry(), desktopSize()));
  // Opened without a chosen part, the window begins where Tab would enter it.
  if (focusWidget() == nullptr)
    if (const std::vector<QWidget*> order = focusOrder(*this, true); !order.empty()) enterPart(*order.front());
  show();
  raise();
  activateWindow();
  QEventLoop loop;
  loop_ = &loop;
  if (!endRequested_) loop.exec();
  loop_ = nullptr;
  qApp->removeEventFilter(this);
  hide();
  faults.rethrow();
}

void Dialog::endLoop() {
  // Held down, the key that ended the dialog acts on nothing behind it.
  keyboardMoved();
  endRequested_ = true;
  if (loop_ != nullptr) loop_->exit();
}

void Dialog::postActivation(QWidget* part) {
  QCoreApplication::postEvent(this, new PostedEvent(Event::kActivation, part));
}

void Dialog::postClose() { QCoreApplication::postEvent(this, new PostedEvent(Event::kClose, this)); }

void Dialog::postKey(QWidget* target, int code) {
  KeyStroke stroke = keyStroke(code);
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, stroke.qtKey, stroke.modifiers, stroke.text));
}

void Dialog::postUserEvent(int code, QWidget* target) {
  QCoreApplication::postEvent(this, new PostedEvent(code, target != nullptr ? target : this));
}

void Dialog::reportActivation(QWidget& part) {
  if (isRunning()) dispatch({Event::kActivation, 0, &part});
}

void Dialog::dispatch(const Event& event, bool* bound) {
  if (event.code == Event::kKeyboard) {
    for (const Binding& binding : keyTable_) {
      if (binding.code != event.key) continue;
      if (bound != nullptr) *bound = true;
      binding.action(event);
      break;
    }
  }
  if (eventHandler_) eventHandler_(event);
}

void Dialog::requestClose() {
  if (!settlePendingEdits(*this, PendingEdit::Ask)) return;
  dispatch({Event::kClose, 0, this});
  if (!closeHandler_ || closeHandler_()) endLoop();
}

bool Dialog::event(QEvent* event) {
  if (event->type() != PostedEvent::type()) return QDialog::event(event);
  auto* posted = static_cast<PostedEvent*>(event);
  if (!isRunning() || posted->target.isNull()) return true;
  shielded([this, posted] {
    if (posted->code == Event::kClose) {
      requestClose();
    } else if (posted->code == Event::kActivation) {
      if (auto* button = qobject_cast<QAbstractButton*>(posted->target.data()))
        button->click();
      else
        dispatch({Event::kActivation, 0, posted->target.data()});
    } else {
      dispatch({posted->code, 0, posted->target.data()});
    }
  });
  return true;
}

bool Dialog::filterKey(QWidget& receiver, QKeyEvent& key, bool shortcutOverride) {
  int code = keyCode(key);
  if (code == 0) return false;
  // Qt asks about a shortcut before it delivers the key press: the loop sees the key once.
  if (!shortcutOverride && overrideCode_ == code && overrideTime_ == key.timestamp()) {
    overrideCode_ = 0;
    return overrideDropped_ || moveByKey(receiver, code) || (overrideActed_ && typesText(receiver));
  }
  // Qt asks again once a window the key opened has closed: the key acts once.
  if (shortcutOverride && overrideCode_ == code && overrideTime_ == key.timestamp()) {
    if (overrideActed_) key.accept();
    return overrideActed_;
  }
  QWidget* part = partOf(&receiver);
  bool bound = false;
  bool dropped = false;
  {
    // A question the action asks lets other keys through, and this key's
    // release, before its press comes back here: its outcome is noted after.
    const QScopedValueRollback<bool> ownDrop(keyDropped_, false);
    const QPointer<QWidget> focusBefore = focusWidget();
    dispatch({Event::kKeyboard, code, part != nullptr ? part : this}, &bound);
    // Where the program put the focus on the key, the key stops: it moves the
    // focus no further and changes nothing in the part entered.
    dropped = keyDropped_ || focusWidget() != focusBefore;
  }
  overrideCode_ = shortcutOverride ? code : 0;
  overrideTime_ = key.timestamp();
  if (!shortcutOverride) return dropped || moveByKey(receiver, code) || (bound && typesText(receiver));
  overrideDropped_ = dropped;
  overrideActed_ = bound;
  // A key of the key table is the dialog's: no mnemonic may take it as well.
  // A key that moves the focus is the dialog's too, so that its press comes back here.
  if (bound || (!dropped && movesByKey(receiver, code))) key.accept();
  return bound;
}

// A key the key table acted on is not typed as well: Shift+Del would cut, Ctrl+V paste.
bool Dialog::typesText(const QWidget& receiver) {
  return qobject_cast<const QLineEdit*>(&receiver) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&receiver) != nullptr ||
         qobject_cast<const QTextEdit*>(&receiver) != nullptr;
}

// What the loop left of a key is the platform's: the keys that move between
// the parts, and Enter on a push button, which presses it.
bool Dialog::movesByKey(const QWidget& focus, int code) const {
  if (code == kEnter && qobject_cast<const PushButton*>(&focus) != nullptr) return true;
  return focusStepOf(code, &focus).has_value();
}

bool Dialog::moveByKey(QWidget& focus, int code) {
  if (!isRunning() || !movesByKey(focus, code)) return false;
  if (auto* button = qobject_cast<PushButton*>(&focus); button != nullptr && code == kEnter) {
    postActivation(button);
    return true;
  }
  moveFocus(*this, &focus, *focusStepOf(code, &focus));
  return true;
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  if (type == QEvent::FocusIn) {
    // Keys move the focus here, the clerk's and the program's alike: wherever
    // it lands, also where the program put it, the part shows it.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease &&
      type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this || !isRunning()) return false;
  if (type == QEvent::KeyRelease) {
    overrideCode_ = 0;
    return false;
  }
  // Qt hands an event the receiver ignored on to its parent: the loop sees it once.
  bool propagated = event == delivery_.event && type == delivery_.type && delivery_.receiver &&
                    widget != delivery_.receiver && widget->isAncestorOf(delivery_.receiver);
  if (propagated) return false;
  delivery_ = {event, type, widget};
  QPointer<QWidget> receiver(widget);
  bool consumed = false;
  bool handled = false;
  shielded([&] {
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
      consumed = filterKey(*widget, static_cast<QKeyEvent&>(*event), type == QEvent::ShortcutOverride);
    } else if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      QWidget* part = partOf(widget);
      dispatch({type == QEvent::MouseButtonDblClick ? Event::kDoubleClick : Event::kClick, 0,
                part != nullptr ? part : this});
    }
    handled = true;
  });
  // A handler may have destroyed the part the event was meant for; one that
  // failed leaves the event to nobody.
  return consumed || !handled || receiver.isNull();
}

void Dialog::closeEvent(QCloseEvent* event) {
  if (!isRunning()) return QDialog::closeEvent(event);
  event->ignore();
  shielded([this] { requestClose(); });
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  // Esc and Enter belong to the key table alone.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    return QWidget::keyPressEvent(event);
  QDialog::keyPressEvent(event);
}

Dialog* dialogOf(QWidget& part) { return qobject_cast<Dialog*>(part.window()); }

}  // namespace rt::gui
