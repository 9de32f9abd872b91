#include "rt/gui/internal/answer_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "rt/console/answer_hold.h"
#include "rt/gui/internal/blocked_keys.h"
#include "rt/gui/internal/posted_events.h"
#include "rt/gui/loop_faults.h"

namespace rt::gui {

namespace {

using console::AnswerHold;
using console::answerHold;

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

bool isModifierOnly(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return true;
    default: return false;
  }
}

// The button of the box whose caption marks the key, typed alone or with Alt.
QAbstractButton* buttonFor(QDialog& box, const QKeyEvent& event) {
  if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier)) != 0) return nullptr;
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled()) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    if (!mnemonic.isEmpty() && mnemonic[0].key() == event.key()) return button;
  }
  return nullptr;
}

// Whether the key would confirm the box, pressing a button that accepts it.
// Esc, a button that calls off, and a key that only moves within the box do not.
bool confirms(QDialog& box, const QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape) return false;
  QAbstractButton* button = buttonFor(box, event);
  auto* message = qobject_cast<QMessageBox*>(&box);
  if (button == nullptr && (isEnter(event) || event.key() == Qt::Key_Space)) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    button = focused != nullptr && focused->window() == &box ? focused : nullptr;
    if (button == nullptr && isEnter(event) && message != nullptr) button = message->defaultButton();
  }
  if (button == nullptr) return false;
  if (message == nullptr) return true;
  switch (message->buttonRole(button)) {
    case QMessageBox::AcceptRole:
    case QMessageBox::YesRole:
    case QMessageBox::ApplyRole: return true;
    default: return false;
  }
}

// The keys held down, by the key, for telling a repeat from a press. The
// platform repeats a held key as a release and a press at one time, which Qt
// marks as a repeat only when it sees both at once. Nothing else makes a press
// a repeat: a release that reached no window (Qt drops one that goes to a
// window a box blocks, as while the box the press opened has not yet taken
// the keyboard) leaves the next press of the key a press, however soon.
class HeldKeys {
 public:
  KeyPress pressOf(const QKeyEvent& event) const {
    const AnswerHold::Milliseconds at = pressedAt(event);
    const auto found = down_.find(identity(event));
    if (found == down_.end()) return {at, event.isAutoRepeat()};
    const Down& down = found->second;
    // This very press, seen before (Qt asks about a shortcut first).
    if (at == down.lastAt) return {down.press.at, down.press.repeat};
    const bool repeat = event.isAutoRepeat() || (down.releasedAt && *down.releasedAt == at);
    return {repeat ? down.press.at : at, repeat};
  }

  // A box the press opened in its shortcut override may have had the key's
  // release before the press itself arrives: that release stands.
  void pressed(const QKeyEvent& event, KeyPress press) {
    const AnswerHold::Milliseconds at = pressedAt(event);
    Down& down = down_[identity(event)];
    const bool releasedSince = down.releasedAt && *down.releasedAt > at;
    down = {press, at, releasedSince ? down.releasedAt : std::nullopt};
  }
  void released(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) down_[identity(event)].releasedAt = pressedAt(event);
  }
  // The press went nowhere: so do its releases.
  void dropped(const QKeyEvent& event) { down_[identity(event)].dropped = true; }
  bool droppedPress(const QKeyEvent& event) const {
    const auto found = down_.find(identity(event));
    return found != down_.end() && found->second.dropped;
  }

 private:
  struct Down {
    KeyPress press;
    AnswerHold::Milliseconds lastAt = 0;
    // A release not yet known to be a repeat's.
    std::optional<AnswerHold::Milliseconds> releasedAt;
    bool dropped = false;
  };
  static quint32 identity(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? event.nativeScanCode() : static_cast<quint32>(event.key());
  }
  std::map<quint32, Down> down_;
};

// The platform stamps its keys on a clock of its own (the X server's): read
// now through the process's steady clock, at the offset of the key that came
// soonest after its press. A key read late comes nearer; a clock that starts
// anew (its count wrapped) is taken as it is. Unknown before the first key.
class KeyClock {
 public:
  // A key without its time is no reading of the clock.
  void stamped(const QKeyEvent& key) {
    if (key.timestamp() == 0) return;
    const AnswerHold::Milliseconds offset = static_cast<AnswerHold::Milliseconds>(key.timestamp()) - steadyNow();
    if (!offset_ || offset > *offset_ || *offset_ - offset > kNewClock) offset_ = offset;
  }
  std::optional<AnswerHold::Milliseconds> now() const {
    if (!offset_) return std::nullopt;
    return steadyNow() + *offset_;
  }

 private:
  static constexpr AnswerHold::Milliseconds kNewClock = 3'600'000;
  static AnswerHold::Milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  std::optional<AnswerHold::Milliseconds> offset_;
};

class AnswerKeys : public QObject {
 public:
  explicit AnswerKeys(QObject* parent) : QObject(parent) {
    // The focus moving on, to another field or window, takes the keyboard
    // from where the keys held down were pressed.
    connect(qApp, &QApplication::focusChanged, this, &keyboardMoved);
  }

  std::vector<QPointer<QDialog>> asked;
  BlockedKeys blocked;
  HeldKeys held;
  KeyClock clock;
  // The clerk's key being delivered; nothing while a key of the program's
  // is, or after a click.
  // A key event by the key and its time, as Qt hands it on.
  struct Delivered {
    quint64 stamp = 0;
    int key = 0;
    bool of(const QKeyEvent& event) const { return event.timestamp() == stamp && event.key() == key; }
  };
  std::optional<KeyPress> current;
  Delivered currentEvent;
  // The clerk's key whose handling brought the box that came on its own last.
  std::optional<Delivered> bringing;

  void delivering(KeyPress press, const QKeyEvent& key) {
    current = press;
    currentEvent = {key.timestamp(), key.key()};
  }

 protected:
  // Only keys the clerk typed count: a key the program posts is never an
  // answer and never goes with one. Every key passes here first, so the
  // process's one answer hold is kept here, for the boxes and the text
  // console alike.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || (type == QEvent::KeyPress && event->spontaneous())) &&
        static_cast<QKeyEvent&>(*event).timestamp() != 0 && !passedOn(static_cast<QKeyEvent&>(*event))) {
      // What was posted before the clerk's key is done first, a key the
      // program posted among it: a part it took away takes nothing.
      const QPointer<QObject> still(watched);
      deliverPostedEvents();
      if (still.isNull()) return true;
    }
    if (type == QEvent::MouseButtonPress && event->spontaneous()) current.reset();
    if (type == QEvent::KeyRelease && event->spontaneous()) {
      auto& key = static_cast<QKeyEvent&>(*event);
      keyReleased(key);
      if (held.droppedPress(key)) return true;
    }
    if (type == QEvent::KeyPress && !event->spontaneous() && !passedOn(static_cast<QKeyEvent&>(*event)))
      current.reset();
    if (type != QEvent::ShortcutOverride && (type != QEvent::KeyPress || !event->spontaneous())) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (isModifierOnly(key)) return false;
    const KeyPress press = held.pressOf(key);
    if (type == QEvent::KeyPress) {
      clock.stamped(key);
      held.pressed(key, press);
    }
    AnswerHold& hold = answerHold();
    if (press.repeat) {
      // A held key repeats only where its press went, and answers no box.
      if (hold.places().repeatGoes(press.at) && boxOf(watched) == nullptr) {
        delivering(press, key);
        return false;
      }
      key.accept();
      return true;
    }
    // The typing under way when something came on its own answers nothing;
    // the key whose handling brought it is delivered on.
    if (!(bringing && bringing->of(key)) && hold.typedOn(press.at)) {
      if (type == QEvent::KeyPress) held.dropped(key);
      key.accept();
      return true;
    }
    // A confirmation pressed before the last warning standing could be read:
    // as if never pressed, with the Enter typed with it.
    if (hold.beforeWarningRead(press.at) && confirmsWarning(watched, key)) {
      hold.tooSoon(press.at);
      key.accept();
      return true;
    }
    hold.places().went(press.at);
    delivering(press, key);
    const bool heldEnter = isEnter(key) && hold.takeEnter(press.at);
    if (type == QEvent::KeyPress) hold.pressed(press.at);
    if (heldEnter) {
      // The override is answered too, so that no shortcut takes the Enter.
      key.accept();
      return true;
    }
    // A box that has had its answer takes no more keys while its loop winds up.
    if (const QDialog* box = boxOf(watched); box != nullptr && !box->isVisible()) return true;
    QAbstractButton* button = answering(watched, key);
    if (button == nullptr) return false;
    key.accept();
    if (type == QEvent::KeyPress) {
      hold.answered(press.at);
      shielded([button] { button->click(); });
    }
    return true;
  }

 private:
  // The clerk's key handed on by Qt (a box's button passes Esc to the box),
  // not one the program made.
  bool passedOn(const QKeyEvent& key) const { return current && key.timestamp() != 0 && currentEvent.of(key); }

  // A key for the console is the console's to judge (the keyboard knows its
  // confirming keys); one for an earlier box confirms, to be safe.
  bool confirmsWarning(QObject* watched, const QKeyEvent& key) const {
    const QDialog* box = boxOf(watched);
    if (box == nullptr) return false;
    return box != asked.back() || confirms(*asked.back(), key);
  }

  // The asked box a key goes to; nullptr when it goes elsewhere.
  const QDialog* boxOf(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return nullptr;
    for (const QPointer<QDialog>& box : asked)
      if (box == widget->window()) return box;
    return nullptr;
  }

  QAbstractButton* answering(QObject* watched, const QKeyEvent& key) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || asked.empty() || asked.back().isNull() || widget->window() != asked.back()) return nullptr;
    return buttonFor(*asked.back(), key);
  }
};

AnswerKeys& answerKeys() {
  static QPointer<AnswerKeys> keys;
  if (keys.isNull()) {
    keys = new AnswerKeys(qApp);
    qApp->installEventFilter(keys);
  }
  return *keys;
}

}  // namespace

KeyPress pressOf(const QKeyEvent& event) { return answerKeys().held.pressOf(event); }

void keyReleased(const QKeyEvent& event) {
  if (!event.spontaneous()) return;
  AnswerKeys& keys = answerKeys();
  keys.clock.stamped(event);
  keys.held.released(event);
}

void keyboardMoved() { answerHold().places().moved(); }

std::optional<AnswerHold::Milliseconds> keyClockNow() { return answerKeys().clock.now(); }

bool answerByKey() {
  const std::optional<KeyPress>& current = answerKeys().current;
  if (!current) return true;
  if (current->repeat) return false;
  answerHold().answered(current->at);
  answerHold().places().wentNowhere(current->at);
  return true;
}

console::AnswerHold::Milliseconds pressedAt(const QKeyEvent& event) {
  if (event.timestamp() != 0) return static_cast<AnswerHold::Milliseconds>(event.timestamp());
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void keepAnswersFirst() {
  AnswerKeys& keys = answerKeys();
  qApp->removeEventFilter(&keys);
  qApp->installEventFilter(&keys);
}

int askShielded(QDialog& box, Asking asking) {
  keepAnswersFirst();
  AnswerKeys& keys = answerKeys();
  keys.asked.emplace_back(&box);
  // A box opened and a box answered each take the keyboard elsewhere.
  keyboardMoved();
  const struct Done {
    AnswerKeys& keys;
    QMetaObject::Connection answered;
    ~Done() {
      QObject::disconnect(answered);
      keys.asked.pop_back();
    }
  } done{keys, QObject::connect(&box, &QDialog::finished, &keys, &keyboardMoved)};
  // With no key pressed yet, none can have been typed ahead of the box.
  std::optional<console::LastWarning> standing;
  if (const std::optional<AnswerHold::Milliseconds> now = keys.clock.now()) {
    if (asking == Asking::LastWarning) standing.emplace(*now);
    if (asking == Asking::OnItsOwn) {
      answerHold().cameOnItsOwn(*now);
      keys.bringing = keys.current ? std::optional(keys.currentEvent) : std::nullopt;
    }
  }
  return execShielded(box);
}

}  // namespace rt::gui
