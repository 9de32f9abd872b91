/*
 * Edits a value through two parts kept in step: the inner Get holds the edit buffer and position,
 * the native control shows text and mark. An editing key changes the Get first; synchronise then
 * copies its buffer to the control and assigns the value, and refreshCaret places the mark.
 * Gaining the focus starts the Get, losing it runs the validation, which writes through the data
 * link on acceptance. Create must run before the field is loaded, read or focused, since those
 * methods use the Get without testing for it.
 */
#include "dialogs/validating_field.h"

#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "dialogs/entry_controller.h"
#include "dialogs/record_lock.h"
#include "dialogs/value_names.h"
#include "dialogs/window_value.h"
#include "rt/console/options.h"
#include "rt/core/number.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"

namespace dialogs {

namespace {

constexpr int kBlue = 1;
constexpr int kPink = 3;
constexpr int kCyan = 5;
constexpr int kPasteRefusedTone = 1000;

bool insertMode() { return rt::console::options().insert; }

// Write-back locks the record when the field stands for a field of the current
// table, or for a macro ("&"), and tables are shared.
bool locksOnWrite(const std::string& cargo) {
  // A table in exclusive use needs no lock. The "&" test comes before the work area is looked at,
  // so a macro locks whether or not the current area is open.
  if (rt::db::exclusiveUse()) return false;
  if (!cargo.empty() && cargo[0] == '&') return true;
  const rt::db::WorkArea& area = rt::db::current();
  return !cargo.empty() && area.isOpen() && area.hasField(cargo);
}

}  // namespace

CtlGet::CtlGet(QWidget* parent, rt::gui::Pos pos, rt::gui::Size size) : rt::gui::EntryField(parent, pos, size) {
  setTabStop(true);
  // The controller moves between the fields.
  rt::gui::setMovesByItself(*this);
}

CtlGet::~CtlGet() = default;

void CtlGet::Create() {
  value = dataLink().get ? dataLink().get() : rt::Value();
  vorigerWert = original = value;
  // The Get keeps no value of its own here: it reads and writes `value` through these closures, so
  // `value` must be set before the Get is asked to format or reset.
  get_ = std::make_unique<InvisibleGet>([this] { return value; }, [this](const rt::Value& v) { value = v; }, picture_);
  // The width is read while the Get has the focus, which it then gives up until the control itself
  // is focused.
  get_->setFocus();
  setBufferLength(get_->width());
  get_->killFocus();
}

void CtlGet::setPicture(const rt::Value& picture) {
  if (!picture.isText()) return;
  picture_ = picture.text();
  // Before Create the picture is only stored; Create hands it to the new Get.
  if (!get_) return;
  get_->setPicture(picture_);
  if (get_->hasFocus()) get_->reset();
}

// Positions count from 1, and `end` is where the caret stands, so start > end means a mark drawn
// to the left. Characters 2 to 4 give {2, 5} with the caret behind them and {5, 2} with the caret
// in front.
CtlGet::Mark CtlGet::mark() const {
  int caret = cursorPosition() + 1;
  if (!hasSelectedText()) return {caret, caret};
  int first = selectionStart() + 1;
  int last = first + static_cast<int>(selectedText().size());
  return {caret == first ? last : first, caret};
}

// A negative length makes Qt select leftwards: {5, 2} becomes setSelection(4, -3), with the caret
// in front of character 2.
void CtlGet::setMark(Mark mark) { setSelection(mark.start - 1, mark.end - mark.start); }

void CtlGet::refreshCaret() {
  if (!get_ || !get_->hasFocus()) return;
  // Once the Get reports typeOut, the caret goes one place further, behind the last character; a
  // logical field keeps its single position.
  int p = get_->pos() + (get_->typeOut && get_->type() != rt::Type::Logical ? 1 : 0);
  // At position 3 insert mode gives {3, 3}, a bare caret, and overstrike gives {3, 4}, a mark over
  // the character that the next key replaces.
  setMark({p, insertMode() ? p : p + 1});
}

void CtlGet::show(const std::string& text) { rt::gui::EntryField::setData(text); }

void CtlGet::updateChanged() { changed = !rt::valuesEqual(original, value, true); }

void CtlGet::colourByText(const std::string& text) {
  if (text.empty() || text[0] != '*') return;
  // The sign behind the '*' picks the background: "*-5" becomes blue on pink, "*5" blue on cyan.
  bool negative = rt::parseNumber(rt::trim(text.substr(1))) < 0;
  rt::gui::setForeground(*this, rt::gui::Colour::index(kBlue));
  rt::gui::setBackground(*this, rt::gui::Colour::index(negative ? kPink : kCyan));
}

void CtlGet::SetData() { SetData(dataLink().get ? dataLink().get() : rt::Value()); }

void CtlGet::SetData(const rt::Value& data) {
  value = data;
  original = value;
  changed = false;
  std::string text = get_->formatted();
  show(text);
  colourByText(text);
  // A running edit still holds the old text in its buffer, so the Get is reset to the new value.
  if (get_->hasFocus()) {
    get_->reset();
    refreshCaret();
  }
}

rt::Value CtlGet::GetData(bool setOriginal) {
  // During an edit the buffer may be ahead of `value`, so it is assigned before anything is
  // written.
  if (get_->hasFocus()) {
    get_->assign();
    get_->setPos(mark().start);
  }
  {
    const bool locks = locksOnWrite(cargo);
    // The inner block ends the lock object's life right after the write. The setter runs only if
    // no lock is needed or one was obtained.
    const std::optional<rt::db::RecordLock> lock = locks ? lockForWriting(namedWindow(var::oCB)) : std::nullopt;
    if ((lock || !locks) && dataLink().set) dataLink().set(value);
  }
  if (setOriginal) {
    original = value;
    changed = false;
  }
  return value;
}

void CtlGet::Undo() {
  // The value goes back first, because reset and formatted both read it through the Get's closure.
  value = original;
  changed = false;
  if (get_->hasFocus()) {
    get_->reset();
    show(get_->buffer());
  } else {
    show(get_->formatted());
  }
}

void CtlGet::Clear() {
  get_->clear = true;
  clear();
}

void CtlGet::home() {
  bool clearFlag = get_->clear;
  if (get_->hasFocus()) get_->home();
  // Putting the flag back after the move lets the first typed character still replace the value
  // when the focus has just arrived.
  get_->clear = clearFlag;
  refreshCaret();
}

bool CtlGet::preValidate() { return !preBlock || preBlock(*this); }

// The checks run in a fixed order: date, readable number, postBlock, then the write. A false
// result means that nothing was written here.
bool CtlGet::postValidate() {
  if (badDate()) {
    Undo();
    return false;
  }
  // A number typed as no number stays as typed, to be put right or typed over:
  // the last number it held would be written unseen.
  if (get_->hasFocus() && !get_->readable()) return false;
  if (postBlock && !postBlock(*this)) {
    home();
    return false;
  }
  // `original` is left alone, so Undo can still return to the value from before the edit.
  GetData(false);
  return true;
}

bool CtlGet::badDate() const {
  if (!value.isDate()) return false;
  // During the edit a control text that differs from the Get's buffer counts as a bad date too.
  if (get_->hasFocus()) return get_->badDate() || !rt::textMatches(get_->buffer(), editBuffer(), false);
  // Without the focus only a date that was changed to empty is bad; one that was empty from the
  // start passes.
  return !rt::valuesEqual(value, original, true) && value.date().empty();
}

// Works on the Get alone; the callers' synchronise brings the result to the control. Returns false
// when nothing is marked.
bool CtlGet::DeleteMarked() {
  Mark m = mark();
  int count = std::abs(m.end - m.start);
  if (count == 0) return false;
  if (count == 1) {
    get_->setPos(std::min(m.start, m.end));
    get_->remove();
    return true;
  }
  // Backspacing from the higher end serves both directions: {2, 5} and {5, 2} start at 5 and take
  // out characters 4, 3 and 2.
  get_->setPos(std::max(m.start, m.end));
  for (int i = 0; i < count; ++i) get_->backSpace();
  return true;
}

bool CtlGet::CutMarked() {
  copy();
  return DeleteMarked();
}

bool CtlGet::PasteMarked() {
  Mark m = mark();
  std::optional<std::string> text = rt::gui::clipboardText();
  if (!text || text->empty()) {
    rt::gui::tone(kPasteRefusedTone, 1);
    return false;
  }
  int marked = std::abs(m.end - m.start);
  DeleteMarked();
  get_->setPos(std::min(m.start, m.end));
  // A mark of two or more characters limits the paste to its own length: "abcdef" over three
  // marked characters puts in "abc". A single marked character may be just the overstrike caret,
  // so it sets no limit.
  int count = marked <= 1 ? static_cast<int>(text->size()) : std::min(static_cast<int>(text->size()), marked);
  // The cast keeps bytes above 127 from arriving as negative numbers where char is signed.
  for (int i = 0; i < count; ++i) get_->insert(static_cast<unsigned char>((*text)[i]));
  // With length 10, three characters pasted at 9 reach 12, so the position goes to 11, behind the
  // last character.
  if (insertMode() && std::max(m.start, m.end) + count > bufferLength()) get_->setPos(bufferLength() + 1);
  return true;
}

// Without a controller the key counts as unused, and keyPressEvent passes it to the native
// control.
bool CtlGet::toController(int key) { return controller != nullptr && controller->keyboard(key, this); }

std::string CtlGet::shownBuffer() const {
  const std::string& buffer = get_->buffer();
  return get_->type() == rt::Type::Number ? rt::trimRight(buffer) : buffer;
}

void CtlGet::synchronise() {
  if (!get_->hasFocus()) return;
  std::string shown = shownBuffer();
  // Equal texts end here, so a plain caret move neither assigns the value nor touches `changed`.
  if (editBuffer() == shown) return;
  show(shown);
  get_->assign();
  updateChanged();
}

// The order of the branches matters: moving, undoing, copying and switching the insert mode come
// before the read-only test, the editing keys after it. The mark is read once at the start, before
// the Get moves.
bool CtlGet::Keyboard(int key) {
  using namespace rt::gui;
  if (!get_ || !get_->hasFocus()) return toController(key);
  Mark m = mark();
  bool handled = true;
  bool refresh = true;
  if (key == kEsc) {
    // Esc first undoes the edit; at position 1 it is left to the controller.
    if (get_->pos() == 1) return toController(key);
    Undo();
  } else if (key == ctrl('U')) {
    Undo();
  } else if (key == kLeft) {
    // A mark drawn to the right is left from its start, one drawn to the left from its end.
    if (m.end > m.start) get_->setPos(std::min(get_->pos(), m.start));
    get_->left();
  } else if (key == kRight) {
    // From the mark {5, 2} the Get is put on 4, so that the step to the right ends at 5, behind
    // the mark.
    if (m.start > m.end) get_->setPos(std::max(get_->pos(), m.start - 1));
    get_->right();
  } else if (key == kHome) {
    home();
  } else if (key == kEnd) {
    get_->toDecPos();
    get_->end();
    // The caret stands behind the last character to type on from there.
    if (insertMode()) get_->right();
  } else if (key == kInsert) {
    // The mode is a console option and not a member, so the switch holds for the other fields too.
    rt::console::options().insert = !insertMode();
  } else if (key == ctrl(kInsert)) {
    copy();
    // Refreshing the caret would collapse the mark that was just copied.
    refresh = false;
  } else if (isReadOnly()) {
    handled = toController(key);
  } else if (key == shift(kInsert)) {
    PasteMarked();
  } else if (key == kBackspace) {
    get_->backSpace();
  } else if (key == kDelete) {
    // Overstrike already has a mark over the caret's character; a bare insert caret needs one
    // made, or DeleteMarked would find nothing.
    if (insertMode() && m.start == m.end) setMark({m.start, m.start + 1});
    DeleteMarked();
  } else if (key == shift(kDelete)) {
    CutMarked();
  } else if (key == ctrl('T')) {
    get_->delWordRight();
  } else if (key == ctrl('Y')) {
    get_->delEnd();
  } else if (key == ctrl(kBackspace)) {
    get_->delWordLeft();
  } else if (key >= 32 && key <= 255) {
    auto character = static_cast<unsigned char>(key);
    // In a number, point and comma are not inserted but lead to the decimal position.
    if (get_->type() == rt::Type::Number && (character == '.' || character == ',')) {
      get_->condClear();
      get_->toDecPos();
    } else if (insertMode() || std::abs(m.end - m.start) > 1) {
      if (m.start != m.end) DeleteMarked();
      get_->insert(character);
    } else {
      get_->overstrike(character);
    }
  } else {
    handled = toController(key);
  }
  // The controller may have moved the focus on, and then there is no edit left to show.
  if (!get_ || !get_->hasFocus()) return handled;
  synchronise();
  if (refresh) refreshCaret();
  return handled;
}

void CtlGet::keyPressEvent(QKeyEvent* event) {
  rt::gui::shielded([&] {
    using namespace rt::gui;
    int code = keyCode(*event);
    // A modifier pressed alone.
    if (code == 0) return EntryField::keyPressEvent(event);
    // Marking and word moves are the native control's; the Get follows its caret.
    bool marking = code == shift(kLeft) || code == shift(kRight) || code == shift(kHome) || code == shift(kEnd);
    bool wordMove = code == ctrl(kLeft) || code == ctrl(kRight);
    if (!marking && !wordMove) {
      if (!Keyboard(code)) EntryField::keyPressEvent(event);
      return;
    }
    EntryField::keyPressEvent(event);
    if (!get_ || !get_->hasFocus()) return;
    Mark m = mark();
    // The Get stands on a character, not behind it: {2, 5} puts it on 4, {5, 2} on 2. The lower
    // limit of 1 covers an empty mark at the start.
    get_->setPos(wordMove || m.end < m.start ? m.end : std::max(m.end - 1, 1));
  });
}

bool CtlGet::focusNextPrevChild(bool next) {
  // Tab belongs to the controller's focus ring.
  return controller != nullptr ? false : rt::gui::EntryField::focusNextPrevChild(next);
}

void CtlGet::focusInEvent(QFocusEvent* event) {
  // Back from the right-button menu: the edit goes on where it stood.
  if (event->reason() == Qt::PopupFocusReason && get_->hasFocus()) return rt::gui::EntryField::focusInEvent(event);
  rt::gui::shielded([&] {
    bool allowed = controller != nullptr ? controller->preValidate(this) : preValidate();
    // The Get starts even when the check refuses; a refusal only skips the setting up of text and
    // caret.
    if (!get_->hasFocus()) get_->setFocus();
    rt::gui::EntryField::focusInEvent(event);
    if (allowed) {
      // A text set around the Get is what is edited; the value's own text keeps
      // the Get as loaded, its first typed character replacing the value.
      const std::string shown = editBuffer();
      if (shown != get_->formatted() && shown != shownBuffer()) get_->takeText(shown);
      setBufferLength(get_->width());
      home();
      get_->setPos(mark().start);
    }
    updateChanged();
  });
}

void CtlGet::focusOutEvent(QFocusEvent* event) {
  // The right-button menu takes the focus only while it is open.
  if (event->reason() == Qt::PopupFocusReason) return rt::gui::EntryField::focusOutEvent(event);
  rt::gui::shielded([&] {
    bool accepted = lIgnoreKillFocus || (controller != nullptr ? controller->postValidate(this) : postValidate());
    // On refusal the Get keeps its focus and the edit goes on, with the whole text marked: "abc"
    // gives {1, 4}.
    if (!accepted) {
      home();
      setMark({1, static_cast<int>(editBuffer().size()) + 1});
      return;
    }
    if (!lIgnoreKillFocus && get_->hasFocus() && get_->type() == rt::Type::Number) {
      // Tidying the number's display is no edit, so the flag is kept across it. The buffer is read
      // here, before killFocus ends the edit.
      bool wasChanged = changed;
      if (get_->buffer().find(',') != std::string::npos) get_->toDecPos();
      show(rt::trimRight(get_->buffer()));
      changed = wasChanged;
    }
    get_->killFocus();
    rt::gui::EntryField::focusOutEvent(event);
  });
}

void CtlGet::mouseReleaseEvent(QMouseEvent* event) {
  rt::gui::shielded([&] {
    if (event->button() == Qt::RightButton) return RbUp(event->position().toPoint());
    // A logical field has one position: the click takes it there.
    if (get_->type() == rt::Type::Logical) {
      rt::gui::EntryField::mouseReleaseEvent(event);
      return home();
    }
    if (controller != nullptr) controller->becomeCurrent(this);
    rt::gui::EntryField::mouseReleaseEvent(event);
    if (!get_->hasFocus()) return;
    Mark m = mark();
    get_->setPos(m.start);
    // Overstrike needs its one-character mark after a plain click: {4, 4} becomes {4, 5}.
    if (!insertMode() && m.start == m.end) setMark({m.start, m.start + 1});
  });
}

}  // namespace dialogs
