#include "rt/gui/push_button.h"

#include <QPointer>
#include <QStyle>

#include "rt/gui/dialog.h"
#include "rt/gui/pending_edit.h"
#include "rt/gui/loop_faults.h"
#include "rt/gui/mnemonic.h"
#include "rt/gui/part.h"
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
