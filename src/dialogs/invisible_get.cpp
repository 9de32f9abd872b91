/*
 * Wraps an optional field editor whose presence is the edit mode. Gaining the focus fills it from
 * `read_`, `assign` hands its value to `write_`, and losing the focus drops it without storing.
 * Moves and typing throw outside edit mode, while the plain queries answer with an empty buffer
 * and position 1. `typeOut` follows the latest move or typed character, and `clear` stays set
 * until `condClear` uses it up.
 */
#include "dialogs/invisible_get.h"

#include "rt/core/error.h"

namespace dialogs {

InvisibleGet::InvisibleGet(Read read, Write write, std::string picture)
    : read_(std::move(read)), write_(std::move(write)), picture_(std::move(picture)) {}

// Methods call this first and then use `editor_` directly, so the check must stay ahead of the
// first direct access.
rt::console::FieldEditor& InvisibleGet::editor() {
  if (!editor_) throw rt::Error(rt::Error::Kind::Internal, "GET", "Eingabefeld nicht im Bearbeitungszustand");
  return *editor_;
}

void InvisibleGet::setFocus() { reset(); }

void InvisibleGet::reset() {
  editor_.emplace(read_(), picture_);
  typeOut = false;
}

void InvisibleGet::takeText(const std::string& text) {
  reset();
  for (char character : text) editor_->type(static_cast<unsigned char>(character), false);
  editor_->home();
}

// Nothing is written when the buffer holds no value, so the variable keeps its old one. Edit mode
// goes on either way.
bool InvisibleGet::assign() {
  if (!editor_) return false;
  std::optional<rt::Value> value = editor_->value();
  if (!value) return false;
  write_(*value);
  return true;
}

std::string InvisibleGet::buffer() const { return editor_ ? editor_->buffer() : std::string(); }

int InvisibleGet::pos() const { return editor_ ? editor_->position() + 1 : 1; }

// A blank stands for positions outside the buffer, which ends the word loops at its edges.
char InvisibleGet::at(int position) const {
  const std::string text = buffer();
  return position >= 1 && position <= static_cast<int>(text.size()) ? text[position - 1] : ' ';
}

void InvisibleGet::setPos(int position) {
  // Standing there already is no move: a first typed character still replaces the value.
  if (editor().position() + 1 == position) return;
  editor_->home();
  while (editor_->position() + 1 < position) {
    int before = editor_->position();
    editor_->right();
    // A target behind the last reachable position would otherwise loop forever.
    if (editor_->position() == before) break;
  }
}

// The move is tried on a copy, and the real editor is touched only if the position would change.
void InvisibleGet::home() {
  // Standing there already keeps the first typed character replacing the value.
  rt::console::FieldEditor moved = editor();
  moved.home();
  if (moved.position() != editor_->position()) editor_->home();
  typeOut = false;
}

void InvisibleGet::end() {
  editor().end();
  // On the last character typed, not behind it.
  if (type() == rt::Type::Character && at(pos()) == ' ') editor_->left();
  typeOut = false;
}

void InvisibleGet::left() {
  int before = editor().position();
  editor_->left();
  typeOut = editor_->position() == before;
}

void InvisibleGet::right() {
  int before = editor().position();
  editor_->right();
  typeOut = editor_->position() == before;
}

void InvisibleGet::toDecPos() {
  // A number's text as typed has no decimal places to go to: a point would join it.
  if (type() == rt::Type::Number && !editor().showsTyped()) editor_->type('.', false);
}

void InvisibleGet::typeCharacter(unsigned char character, bool insert) {
  editor().type(character, insert);
  typeOut = editor_->full();
}

void InvisibleGet::backSpace() { editor().backspace(); }

void InvisibleGet::remove() { editor().remove(); }

void InvisibleGet::delWordLeft() {
  while (pos() > 1 && at(pos() - 1) == ' ') backSpace();
  while (pos() > 1 && at(pos() - 1) != ' ') backSpace();
}

void InvisibleGet::delWordRight() {
  int length = static_cast<int>(buffer().size());
  for (int i = 0; i < length && at(pos()) != ' '; ++i) remove();
  // The search starts at the cursor, so blanks are removed only while text follows them. With the
  // cursor on the "a" of "ab cd", the first loop removes "ab" and this one the blank, leaving "cd"
  // under the cursor.
  for (int i = 0; i < length && at(pos()) == ' ' && buffer().find_first_not_of(' ', pos() - 1) != std::string::npos;
       ++i)
    remove();
}

void InvisibleGet::delEnd() {
  for (std::size_t i = 0; i < buffer().size(); ++i) remove();
}

void InvisibleGet::condClear() {
  if (!clear) return;
  // Reset before blanking, so a second call leaves newly typed text alone.
  clear = false;
  home();
  delEnd();
  if (type() == rt::Type::Number) {
    toDecPos();
    delEnd();
    home();
  }
}

}  // namespace dialogs
