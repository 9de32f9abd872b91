#include "rt/gui/push_button.h"

#include <QPainter>
#include <QPointer>
#include <QStyle>

#include "rt/gui/dialog.h"
#include "rt/gui/loop_faults.h"
#include "rt/gui/mnemonic.h"
#include "rt/gui/part.h"
#include "rt/gui/pending_edit.h"
#include "rt/gui/text.h"

namespace rt::gui {

PushButton::PushButton(QWidget* parent, Pos pos, Size size) : QPushButton(parent) {
  markPart(*this, pos, size);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { shielded([this] { activate(); }); });
}

PushButton::PushButton(QWidget* parent, Pos pos, Size size, std::string_view caption) : PushButton(parent, pos, size) {
  caption_ = caption;
  setText(mnemonicCaption(caption));
}

PushButton::PushButton(QWidget* parent, Pos pos, Size size, int pictureNumber) : PushButton(parent, pos, size) {
  pictureNumber_ = pictureNumber;
  if (pictureNumber == kSavePicture)
    setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  else
    setText(QString::number(pictureNumber));
}

bool PushButton::event(QEvent* event) { return pressOnMnemonic(*this, *event) || QPushButton::event(event); }

// The style marks the button with the keyboard by a thin line in the
// highlight colour, which a coloured window swallows: a dotted frame on the
// face shows it on any background.
void PushButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  constexpr int kInset = 4;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
  painter.drawRect(rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
}

void PushButton::activate() {
  QPointer<PushButton> self(this);
  // No button acts on a record while what was typed into it waits.
  if (!settlePendingEdits(*this, PendingEdit::Take) || !self) return;
  if (Dialog* dialog = dialogOf(*this)) dialog->reportActivation(*this);
  // A copy, and only while the button lives: the loop may have closed its dialog.
  std::function<void()> action = action_;
  if (self && action) action();
}

}  // namespace rt::gui
