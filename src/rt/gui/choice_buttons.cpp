#include "rt/gui/choice_buttons.h"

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

}  // namespace rt::gui
