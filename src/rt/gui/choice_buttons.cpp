/*
 * Turns the user's clicks, mnemonics and arrow keys on check boxes and radio buttons into calls of
 * a stored handler. Both classes listen to Qt's clicked signal, which setChecked does not emit, so
 * a selection made by the program stays silent.
 */
#include "rt/gui/choice_buttons.h"

#include <QKeyEvent>
#include <cstdlib>

#include "rt/gui/loop_faults.h"
#include "rt/gui/mnemonic.h"
#include "rt/gui/part.h"
#include "rt/gui/text.h"

namespace rt::gui {

namespace {

void prepare(QAbstractButton& button, Pos pos, Size size, std::string_view caption) {
  markPart(button, pos, size);
  button.setText(mnemonicCaption(caption));
}

}  // namespace

CheckBox::CheckBox(QWidget* parent, Pos pos, Size size, std::string_view caption) : QCheckBox(parent) {
  prepare(*this, pos, size, caption);
  connect(this, &QCheckBox::clicked, this, [this](bool checked) {
    // The handler is called through a copy, so it may set another handler for this button without
    // destroying the function that is running.
    std::function<void(bool)> handler = handler_;
    if (handler) shielded([&] { handler(checked); });
  });
}

RadioButton::RadioButton(QWidget* parent, Pos pos, Size size, std::string_view caption) : QRadioButton(parent) {
  prepare(*this, pos, size, caption);
  connect(this, &QRadioButton::clicked, this, [this] {
    std::function<void()> handler = handler_;
    if (handler) shielded(handler);
  });
}

bool CheckBox::event(QEvent* event) { return pressOnMnemonic(*this, *event) || QCheckBox::event(event); }

bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

bool RadioButton::event(QEvent* event) { return pressOnMnemonic(*this, *event) || QRadioButton::event(event); }

bool RadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void RadioButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
    return QRadioButton::keyPressEvent(event);
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  const int sign = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
  const QPoint here = geometry().center();
  RadioButton* nearest = nullptr;
  int best = 0;
  for (RadioButton* other : parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (other == this || !other->isEnabled() || other->isHidden()) continue;
    const QPoint step = other->geometry().center() - here;
    // The sign makes the direction of the pressed arrow positive; a result of 0 or less lies level
    // or behind and is passed over.
    const int ahead = sign * (vertical ? step.y() : step.x());
    const int aside = std::abs(vertical ? step.x() : step.y());
    if (ahead <= 0) continue;
    // Straight on counts more than near.
    const int distance = ahead + 2 * aside;
    // A button 93 ahead and level scores 93 and beats one 50 ahead and 30 aside, which scores 110;
    // on a tie the first found stays.
    if (nearest == nullptr || distance < best) {
      nearest = other;
      best = distance;
    }
  }
  if (nearest == nullptr) return;
  nearest->setFocus(Qt::TabFocusReason);
  // click() checks the button and emits clicked, so its handler runs as for the mouse.
  nearest->click();
}

}  // namespace rt::gui
