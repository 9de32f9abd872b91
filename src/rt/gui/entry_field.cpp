#include "rt/gui/entry_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "rt/gui/internal/focus_reason.h"
#include "rt/gui/keys.h"
#include "rt/gui/part.h"
#include "rt/gui/text.h"
#include "rt/gui/tone.h"

namespace rt::gui {

namespace {

constexpr int kRefusalTone = 440;

// Refuses an edit that makes the text longer than the buffer, and longer than it was.
class BufferLimit : public QValidator {
 public:
  explicit BufferLimit(EntryField& field) : QValidator(&field), field_(field) {
    QObject::connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
  }

  State validate(QString& input, int&) const override {
    int limit = field_.bufferLength();
    return limit > 0 && input.size() > limit && input.size() > length_ ? Invalid : Acceptable;
  }

 private:
  EntryField& field_;
  qsizetype length_ = 0;
};

}  // namespace

EntryField::EntryField(QWidget* parent, Pos pos, Size size, int bufferLength) : QLineEdit(parent) {
  markPart(*this, pos, size);
  setValidator(new BufferLimit(*this));
  setBufferLength(bufferLength);
}

void EntryField::setBufferLength(int characters) { bufferLength_ = characters; }

void EntryField::setTabStop(bool stop) { setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus); }

bool EntryField::tabStop() const { return focusPolicy() == Qt::StrongFocus; }

void EntryField::setData(std::string_view cp850) {
  setText(toQt(cp850));
  // A value wider than its field shows its start; the one being edited keeps the cursor at its end.
  if (!hasFocus()) home(false);
}

std::string EntryField::editBuffer() const { return fromQt(text()); }

void EntryField::keyPressEvent(QKeyEvent* event) {
  if (isAltCharacter(*event)) return event->ignore();
  const bool typing = !event->text().isEmpty() && event->text().front().isPrint();
  if (typing) makeRoom();
  const QString before = text();
  QLineEdit::keyPressEvent(event);
  // A key the full buffer cannot take is refused aloud, never dropped unheard.
  if (typing && !isReadOnly() && text() == before) tone(kRefusalTone, 1);
}

// A field that its leaving sent the focus back to (a refusal) was not left:
// it keeps the text marked for the correction.
void EntryField::focusOutEvent(QFocusEvent* event) {
  if (windowLeft(*event)) return QLineEdit::focusOutEvent(event);
  if (window()->focusWidget() == this) return event->accept();
  QLineEdit::focusOutEvent(event);
  showAsRead();
}

// A full field whose ends are blanks (a blank preset) lets them go for what is typed.
void EntryField::makeRoom() {
  if (bufferLength_ <= 0 || text().size() < bufferLength_ || hasSelectedText()) return;
  QString room = text();
  int cursor = cursorPosition();
  while (room.size() >= bufferLength_ && room.size() > cursor && room.endsWith(' ')) room.chop(1);
  while (room.size() >= bufferLength_ && cursor > 0 && room.startsWith(' ')) {
    room.remove(0, 1);
    --cursor;
  }
  if (room.size() == text().size()) return;
  setText(room);
  setCursorPosition(cursor);
}

}  // namespace rt::gui
