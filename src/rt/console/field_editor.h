#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/core/typed_number.h"
#include "rt/core/value.h"

namespace rt::console {

// The edit buffer of one entry field: the value formatted by its type, width
// and picture, a cursor on the positions that can be typed into, and the
// editing keys. It knows no screen, so that windowed entry fields can edit the
// same way.
//
// Templates by type: text as long as the value, all positions free; numbers
// right-aligned in their width with a point before the decimals, sign and
// digits ("." or "," typed goes to the decimals, nothing else does; a point
// followed by three digits where two decimals fit stood between thousands,
// "1.234" is 1234; in a field without decimals the comma and what follows are
// read with the digits, "10,00" is 10 and "2,5" is refused; a digit the field
// has no place for, before its point or after its decimals, is refused at its
// key, naming it and the number the field holds, and nothing typed moves or
// falls off; a character that leaves no number, "12a", turns the field into
// the text as typed, corrected in place or typed over, and refused until it
// reads);
// dates "dd.mm.yyyy", read with the century window, a point typed closing the
// day or month; logicals one position, T or F (J, Y, N typed). A picture is
// "@" functions up to the first blank ("!": upper case; "K": as in numbers
// and dates, a character typed first on the first position blanks the old
// text, so that a value offered is typed over whole) and a template of
// "9" (digit or sign), "#" (digit, sign or blank), "X" (anything), "!" (upper
// case); other template characters stand as they are and are skipped.
class FieldEditor {
 public:
  // An Argument error for values that cannot be edited in a field (arrays,
  // routines, objects).
  FieldEditor(const Value& value, std::string_view picture);

  Type type() const { return type_; }
  // What the field shows: its template with what it holds, or a number's text
  // as typed where the template cannot show it ("12ab", "10,00" in a field
  // without decimals), from the field's start and padded to its width; that
  // text may run past the width.
  std::string buffer() const;
  // The cells the field takes.
  int width() const { return static_cast<int>(buffer_.size()); }
  // Whether the field shows a number's text as typed rather than its template.
  bool showsTyped() const { return asTyped_ || !tail_.empty() || pointMayGroup(); }
  // 0-based in buffer(); its size once the last position has been typed.
  int position() const;
  // Decimals typed after a point never fill a field: the point may still turn
  // out to stand between thousands. A text as typed never fills it.
  bool full() const { return !asTyped_ && position_ >= static_cast<int>(buffer_.size()) && separator_ != '.'; }
  bool changed() const { return asTyped_ || buffer_ != initial_; }

  // False when the character has no place here, the buffer then unchanged; or,
  // in a number, when it stands as typed in a text that is no number.
  bool type(unsigned char character, bool insert);
  // Why the last character was refused, in German, when the user should be
  // told more than a beep says ("\"5\" zu \"12,55\": nur 2
  // Nachkommastellen.", "\"6\" zu \"12345\": nur 5 Vorkommastellen.");
  // else why the text typed is no value of the field ("\"12.5\"" in a field
  // without decimals), when the field says more than the reader of value().
  // Within `room` characters where it can be: the text it names is cut with "...".
  std::string refusal(std::size_t room = std::string::npos) const;
  // Whether the last character was refused at its key, the field unchanged.
  bool keyRefused() const { return refused_.has_value(); }
  // After a refused value: the next character typed replaces the whole
  // field, as on entering it; an editing key corrects it in place.
  void selectAll();
  void left();
  void right();
  void home();
  void end();
  void backspace();
  void remove();
  // Left, Right, Home, End, Backspace or Del by its key code; false for any
  // other key.
  bool edit(int key);

  // The value the buffer holds; nothing for text that is no value of the field's
  // type, or a number too wide for the field. An untouched buffer gives the
  // value it was made from.
  std::optional<Value> value() const;

 private:
  bool editable(int index) const { return mask_[index] != '\0'; }
  // A point typed after a group of thousands, "1.234.5": it may still group.
  bool pointMayGroup() const { return !grouped_.empty() && separator_ == '.'; }
  // Before a key that moves or edits: what typing left half read is settled.
  void stopTyping();
  // Insert: room at the cursor; false, told why, where a digit would fall off.
  bool makeRoom(unsigned char character);
  // A number's places before its point: the digits they hold; whether all hold one.
  std::string wholeDigits() const;
  bool wholeFilled() const;
  bool typeKey(unsigned char character, bool insert);
  // A key the field holding `held` has no place for; false.
  bool refuseKey(NumberFault fault, std::string_view held, unsigned char character);
  // A digit typed into a full number field.
  bool typeIntoFull(unsigned char character, bool insert);
  bool accepts(int index, unsigned char character) const;
  int next(int from) const;
  int previous(int from) const;
  int runEnd(int index) const;
  void deleteAt(int index);
  void alignIntegerPart();
  bool closeDatePart();
  // A number's text as typed from now on, the cursor at `cursor` (its end: -1).
  void showAsTyped(std::string typed, int cursor = -1);
  // What a field showing typed text shows: the text as typed, or the digits
  // with the tail typed after them.
  std::string shownTyped() const;
  // A character that leaves no number, typed at the cursor of the field as it
  // stands; false.
  bool typeAsText(unsigned char character, bool insert);
  // A character typed into the text as typed; whether the text reads now.
  bool typeIntoText(unsigned char character, bool insert);
  // Whether a position at or after the cursor holds something.
  bool holdsAfterCursor() const;
  bool typeAfterDecimals(unsigned char character);
  // A field without decimals: the point or comma and what follows it.
  bool typeWholeTail(unsigned char character);
  // The tail reads as nothing more than the digits (",00"), and goes; or
  // the text is refused whole.
  void settleTail();
  // The number typed so far, no number of the field: shown as typed; false.
  bool refuseTyped(std::string typed);
  // The digits of a number read whole ("1.234") in the field, from its first place.
  void placeDigits(std::string_view typed);
  // What a number field holds: its positions with the point, and its decimals.
  NumberField numberField() const;
  // A number as it was typed: the thousands with their points while typing
  // goes on after them, the point or comma typed, the decimals.
  std::string typedText() const;
  std::optional<Value> number() const;

  Value original_;
  Type type_;
  std::string buffer_;
  std::string initial_;
  // The template code of each position; '\0' where a fixed character stands.
  std::string mask_;
  bool upper_ = false;
  // Numbers: where the point stands (-1 without decimals).
  int point_ = -1;
  // Numbers: the point or comma that led into the decimals, until a digit
  // after them shows that it stood between thousands.
  char separator_ = 0;
  // Numbers: the text typed up to the last group of thousands ("1.234"), as
  // long as typing goes on from there.
  std::string grouped_;
  // Numbers without decimals: the point or comma typed after the digits and
  // what followed it ("," "00"), read with the digits whole: "10,00" is 10,
  // "1.234" is 1234 once its third digit is typed.
  std::string tail_;
  // The last key refused: why, what the field held, the key.
  struct RefusedKey {
    NumberFault fault;
    std::string held;
    char key;
  };
  std::optional<RefusedKey> refused_;
  // Numbers: typing filled the places before the point and the cursor went on
  // to the decimals; a digit typed next has no place.
  bool ranOver_ = false;
  // Numbers: the text as typed once a character made it no number ("1.2.",
  // "12a") or one too wide for the field ("1.234.567"). The field shows it
  // whole, as the clerk typed it (a part of it in the template would look like
  // a value), and holds what it reads as; keys edit it in place, until a new
  // value is typed over it after a refused Enter.
  std::optional<std::string> asTyped_;
  int typedCursor_ = 0;
  // Numbers and dates: a character typed first, on the first position, blanks
  // the old value, so that what is typed is the whole new value ("0103" is
  // the first of March of this year, whatever year the field held).
  bool clearOnType_ = false;
  int position_ = 0;
};

// What an entry field shows for a value while it is not being edited.
std::string fieldText(const Value& value, std::string_view picture);

}  // namespace rt::console
