#include "rt/gui/internal/answer_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <chrono>
#include <vector>

#include "rt/console/answer_hold.h"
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

class AnswerKeys : public QObject {
 public:
  explicit AnswerKeys(QObject* parent) : QObject(parent) {}

  std::vector<QPointer<QDialog>> asked;

 protected:
  // Only keys the clerk typed count: a key the program posts is never an
  // answer and never goes with one. Every key passes here first, so the
  // process's one answer hold is kept here, for the boxes and the text
  // console alike.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && (type != QEvent::KeyPress || !event->spontaneous())) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (isModifierOnly(key)) return false;
    const AnswerHold::Milliseconds at = pressedAt(key);
    AnswerHold& hold = answerHold();
    const bool heldEnter = isEnter(key) && hold.takesEnter(at);
    if (type == QEvent::KeyPress) hold.pressed(at);
    if (heldEnter) {
      // The override is answered too, so that no shortcut takes the Enter.
      key.accept();
      return true;
    }
    // A box that has had its answer takes no more keys while its loop winds up.
    if (answered(watched)) return true;
    QAbstractButton* button = answering(watched, key);
    if (button == nullptr) return false;
    key.accept();
    if (type == QEvent::KeyPress) {
      hold.answered(at);
      shielded([button] { button->click(); });
    }
    return true;
  }

 private:
  bool answered(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    for (const QPointer<QDialog>& box : asked)
      if (box == widget->window() && !box->isVisible()) return true;
    return false;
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

int askShielded(QDialog& box) {
  keepAnswersFirst();
  AnswerKeys& keys = answerKeys();
  keys.asked.emplace_back(&box);
  const struct Done {
    AnswerKeys& keys;
    ~Done() { keys.asked.pop_back(); }
  } done{keys};
  return execShielded(box);
}

}  // namespace rt::gui
