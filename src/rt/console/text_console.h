#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/console/colour.h"
#include "rt/console/entry_field.h"
#include "rt/console/keyboard.h"
#include "rt/console/screen.h"
#include "rt/console/terminal.h"
#include "rt/core/clock.h"

namespace rt::console {

// Where a read begins: at its first field, or at the first field whose check
// refuses the value it holds, with the refusal standing (a mask read again
// after its step found a value wrong).
enum class ReadFrom { First, Refused };

// A text console: the screen, the colours in force, the type-ahead buffer and
// the entry fields waiting for a read. Text-mode routines use the console in
// force, console(); a window hosted in a dialog puts its own on top for a while.
class Console {
 public:
  Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  const ColourSet& colours() const { return colours_; }
  // Makes the colour string the colours in force; returns the previous ones.
  std::string setColour(std::string_view text);

  void setTerminal(Terminal* terminal) { terminal_ = terminal; }
  Terminal* terminal() const { return terminal_; }

  // Output in the standard colour; the cursor ends after the text.
  void write(int row, int column, std::string_view text);
  void write(std::string_view text);
  // The whole screen: blank, cursor top left, entry fields dropped.
  void clear();
  // A rectangle; the cursor goes to its top left corner.
  void clear(int top, int left, int bottom, int right);
  void box(int top, int left, int bottom, int right, std::string_view frame);

  // The next key, function-key presets applied; waits as long as it takes.
  // An Internal error when no terminal feeds this console.
  int readKey();
  // Nothing when no key came within the time.
  std::optional<int> readKey(int hundredths);
  // A key that answers a question by itself ("j" to "J/N"): the Enter pressed
  // right after it goes with it, and so do its repeats while it is held. A
  // repeat answers nothing; Enter and Esc hold back their repeats only.
  int readAnswerKey();
  // Shows the screen now and says when, on the keys' clock: the moment a
  // last warning stands from (LastWarning); nothing before the first key.
  std::optional<Keyboard::Milliseconds> showNow();
  // Shows the screen now, with what came on it on its own, not at the
  // clerk's asking (a refusal, a failure, a notice): the keys of the typing
  // under way go nowhere, those pressed before it stood and those following
  // them without a pause (Keyboard::cameOnItsOwn).
  void showOnItsOwn();
  // Lets time pass; a key pressed meanwhile ends it early and is eaten (true).
  bool idle(int hundredths);
  void beep();

  // An entry field at a row and column, or one column right of the cursor (as
  // after a prompt); it shows its value at once. A field with a check is left
  // only with a value the check takes.
  void addField(int row, int column, Binding binding, std::string picture = {}, Check check = {});
  void addField(Binding binding, std::string picture = {}, Check check = {});
  void addField(EntryField field);
  const std::vector<EntryField>& fields() const { return fields_; }
  void clearFields() { fields_.clear(); }

  // Edits the waiting entry fields in order and drops them. Printable keys
  // type, Ins toggles insert, Left, Right, Home, End, Backspace and Del edit in
  // place; Enter and Down go to the next field, Up to the previous one. A
  // field filled to its end waits for one of them while confirm is on, unless
  // a function key's text filled it or it is the one-place field of a read of
  // one field (a question's answer) while such answers act on one key; then
  // it moves on at once, and an answer takes the Enter pressed right after
  // its key with it. A field's value is written when it is left; text that
  // is no value of its type (31.02.2024, a number too wide, "1-2") or a value
  // its check refuses keeps the cursor in the field, with a beep and the
  // refusal on the message place until the field holds a value it takes. The
  // read ends after the last field, on PgDn or PgUp, or on Esc, which leaves
  // the current field's value as it was: once something was typed into it,
  // only after "j" (or Esc again) to the question whether to drop it.
  // Returns the key that ended it.
  int read(ReadFrom from = ReadFrom::First);
  int lastExitKey() const { return lastExitKey_; }

  // The colour of an entry field, active or waiting.
  Attribute fieldAttribute(bool active) const;

 private:
  Terminal& requireTerminal() const;
  // Shows a field's text, scrolled sideways where it is wider than its room
  // so that `position` stays in sight, and cut after its last whole word
  // there while `position` stands before that word's end; returns the screen
  // column of `position`.
  int showField(const EntryField& field, std::string_view text, int position, Attribute attribute);

  Screen screen_;
  Keyboard keyboard_;
  ColourSet colours_;
  Terminal* terminal_ = nullptr;
  std::vector<EntryField> fields_;
  int lastExitKey_ = 0;
};

// The console in force.
Console& console();

// Puts a console in force for its lifetime.
class ConsoleScope {
 public:
  explicit ConsoleScope(Console& console);
  ~ConsoleScope();
  ConsoleScope(const ConsoleScope&) = delete;
  ConsoleScope& operator=(const ConsoleScope&) = delete;
};

// While it lives, rt::wait waits on the keyboard of the console in force, so
// that a key press ends a pause early; without a terminal the waiter it
// replaced does the waiting.
class ConsoleWaiter {
 public:
  ConsoleWaiter();
  ~ConsoleWaiter();
  ConsoleWaiter(const ConsoleWaiter&) = delete;
  ConsoleWaiter& operator=(const ConsoleWaiter&) = delete;

 private:
  Waiter previous_;
};

}  // namespace rt::console
