#include "rt/gui/entry_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/gui/internal/focus_reason.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/part.h"
#include "rt/gui/text.h"
#include "rt/gui/tone.h"

namespace rt::gui {

using namespace rt::literals;

namespace {

constexpr int kRefusalTone = 440;

// Events by which the user edits the text: keys, a paste by the mouse or its
// menu, a drop, an input method.
bool editsText(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::InputMethod: return true;
    default: return false;
  }
}

}  // namespace

// Refuses an edit that makes the text longer than the buffer, and longer than
// it was, and notes it for the field.
class EntryField::Limit : public QValidator {
 public:
  explicit Limit(EntryField& field) : QValidator(&field), field_(field) {
    QObject::connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
  }

  State validate(QString& input, int& cursor) const override {
    const int limit = field_.bufferLength();
    if (!field_.editing_ || limit <= 0 || input.size() <= limit || input.size() <= length_) return Acceptable;
    field_.refused_ = Refused{input, cursor};
    return Invalid;
  }

 private:
  EntryField& field_;
  qsizetype length_ = 0;
};

EntryField::EntryField(QWidget* parent, Pos pos, Size size, int bufferLength) : QLineEdit(parent) {
  markPart(*this, pos, size);
  setValidator(new Limit(*this));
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

bool EntryField::event(QEvent* event) {
  if (!editsText(event->type())) return QLineEdit::event(event);
  const QString before = text();
  refused_.reset();
  bool handled = false;
  {
    const QScopedValueRollback<bool> editing(editing_, true);
    handled = QLineEdit::event(event);
  }
  // The program may have shown another text meanwhile: that one stands.
  if (std::optional<Refused> refused = std::exchange(refused_, std::nullopt); refused && text() == before)
    fitRefused(before, *refused);
  return handled;
}

void EntryField::keyPressEvent(QKeyEvent* event) {
  if (isAltCharacter(*event)) return event->ignore();
  if (!event->text().isEmpty() && event->text().front().isPrint()) makeRoom();
  QLineEdit::keyPressEvent(event);
}

// The edit replaced what lies between the texts' common start and end; of
// what it put there, its start goes in as far as the room allows.
void EntryField::fitRefused(const QString& before, const Refused& refused) {
  const QString& after = refused.text;
  // What stood behind the cursor stayed; what stood before the edit's start too.
  const qsizetype behind = after.size() - refused.cursor;
  qsizetype tail = 0;
  while (tail < behind && tail < before.size() && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  qsizetype head = 0;
  while (head + tail < before.size() && head < refused.cursor && before[head] == after[head]) ++head;
  const qsizetype replaced = before.size() - head - tail;
  const QString inserted = after.mid(head, after.size() - head - tail);
  const int room = std::max<int>(bufferLength_, static_cast<int>(before.size()));
  const QString taken = inserted.left(std::max<qsizetype>(0, room - (before.size() - replaced)));
  if (!taken.isEmpty()) {
    setSelection(static_cast<int>(head), static_cast<int>(replaced));
    insert(taken);
  }
  // Refused aloud, never dropped unheard; blanks left out at the end lose nothing.
  tone(kRefusalTone, 1);
  const QString left = inserted.mid(taken.size());
  if (!left.trimmed().isEmpty()) tellFull(room, left);
}

void EntryField::tellFull(int room, const QString& left) {
  const std::string text = std::string("Feld voll: höchstens "_cp850) + std::to_string(room) + " Zeichen.\r\n" +
                           std::string("Nicht übernommen: \""_cp850) + fromQt(left) + "\"";
  messageBox(window(), text, name(), Buttons::Ok, Icon::Warning);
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
