#pragma once

#include <functional>
#include <optional>
#include <string>

#include "rt/console/field_editor.h"
#include "rt/core/value.h"

namespace dialogs {

// InvisibleGet: the edit state of a windowed entry field, on the console's
// field editor: buffer, cursor, picture and editing rules, without a screen
// position; it never paints. Positions count from 1. It is in edit mode from
// setFocus to killFocus; outside edit mode it has no buffer.
class InvisibleGet {
 public:
  using Read = std::function<rt::Value()>;
  using Write = std::function<void(const rt::Value&)>;

  InvisibleGet(Read read, Write write, std::string picture);

  bool hasFocus() const { return editor_.has_value(); }
  void setFocus();
  void killFocus() { editor_.reset(); }
  // Loads the buffer from the variable again, cursor on the first position.
  void reset();
  void updateBuffer() { reset(); }
  // Loads a shown text into the buffer as if typed over it.
  void takeText(const std::string& text);
  // Stores the buffer's value through the variable; false when it holds none.
  bool assign();
  // Whether the buffer holds a value of its type: a number's text as typed
  // ("12ab") or an impossible date holds none.
  bool readable() const { return !editor_ || editor_->value().has_value(); }
  bool badDate() const { return type() == rt::Type::Date && !readable(); }

  std::string buffer() const;
  // The cells of the buffer's template; a number's text as typed may run past them.
  int width() const { return editor_ ? editor_->width() : 0; }
  int pos() const;
  void setPos(int position);
  rt::Type type() const { return read_().type() == rt::Type::Memo ? rt::Type::Character : read_().type(); }
  const std::string& picture() const { return picture_; }
  void setPicture(std::string picture) { picture_ = std::move(picture); }
  // The variable's value as the field shows it outside edit mode.
  std::string formatted() const { return rt::console::fieldText(read_(), picture_); }

  void home();
  // On the last character typed of a text, on the last position of the others.
  void end();
  void left();
  void right();
  void toDecPos();
  void insert(unsigned char character) { typeCharacter(character, true); }
  void overstrike(unsigned char character) { typeCharacter(character, false); }
  void backSpace();
  void remove();
  void delWordLeft();
  void delWordRight();
  void delEnd();
  // Blanks the buffer when `clear` is set.
  void condClear();

  // The next typed character replaces the whole buffer.
  bool clear = false;
  // The last move or character ran past the last editable position.
  bool typeOut = false;

 private:
  rt::console::FieldEditor& editor();
  void typeCharacter(unsigned char character, bool insert);
  char at(int position) const;

  Read read_;
  Write write_;
  std::string picture_;
  std::optional<rt::console::FieldEditor> editor_;
};

}  // namespace dialogs
