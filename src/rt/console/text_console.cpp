/*
 * Runs a text-mode console. Output goes into the screen in the colours in force, and keys come
 * from the type-ahead buffer first and from the attached terminal once that is empty. Entry fields
 * show their value when added and then wait for a read. Output works without a terminal, but a
 * read that finds the buffer empty needs one. A stack of borrowed pointers decides which console
 * is in force, with a base console beneath it, so scopes must end in the reverse order of their
 * start.
 */
#include "rt/console/text_console.h"

#include <algorithm>

#include "rt/console/field_editor.h"
#include "rt/console/keys.h"
#include "rt/console/options.h"
#include "rt/console/word_cut.h"
#include "rt/core/error.h"
#include "rt/core/value.h"

namespace rt::console {

Console::Console() {
  // The callback holds this console's address, so the object must stay where it is. The terminal
  // is tested at each change because it may be attached later or not at all.
  screen_.setObserver([this] {
    if (terminal_) terminal_->screenChanged();
  });
}

std::string Console::setColour(std::string_view text) {
  std::string previous = colours_.text();
  colours_.apply(text);
  return previous;
}

void Console::write(int row, int column, std::string_view text) { screen_.write(row, column, text, colours_.standard); }

void Console::write(std::string_view text) { write(screen_.cursorRow(), screen_.cursorColumn(), text); }

void Console::clear() {
  clear(0, 0, kLastRow, kLastColumn);
  fields_.clear();
}

// Fields inside the rectangle stay in the list, so a later read still edits them.
void Console::clear(int top, int left, int bottom, int right) {
  screen_.fill(top, left, bottom, right, Cell{' ', colours_.standard});
  screen_.setCursor(top, left);
}

void Console::box(int top, int left, int bottom, int right, std::string_view frame) {
  screen_.frame(top, left, bottom, right, frame, colours_.standard);
}

Terminal& Console::requireTerminal() const {
  if (!terminal_) throw Error(Error::Kind::Internal, "Tastatur", "keine Tastatur an dieser Konsole");
  return *terminal_;
}

int Console::readKey() {
  for (;;) {
    if (std::optional<int> key = keyboard_.take()) return *key;
    // The loop goes back to the buffer after the wait, since keys reach the caller from there and
    // not from the terminal.
    requireTerminal().awaitKey(-1);
  }
}

int Console::readAnswerKey() {
  int key = readKey();
  while (keyboard_.lastRepeated()) key = readKey();
  // Esc leaves the question as it leaves a box: an Enter after it acts.
  if (key == key::Enter || key == key::Esc)
    keyboard_.movedOn();
  else
    keyboard_.absorbEnter();
  return key;
}

std::optional<Keyboard::Milliseconds> Console::showNow() {
  Terminal& terminal = requireTerminal();
  terminal.takePending();
  return terminal.keyClock();
}

// With no key pressed yet, none can be typed on past what came.
void Console::showOnItsOwn() {
  if (const std::optional<Keyboard::Milliseconds> shownAt = showNow()) keyboard_.cameOnItsOwn(*shownAt);
}

std::optional<int> Console::readKey(int hundredths) {
  if (std::optional<int> key = keyboard_.take()) return key;
  if (!requireTerminal().awaitKey(hundredths)) return std::nullopt;
  return keyboard_.take();
}

bool Console::idle(int hundredths) {
  // Taking the raw key eats a function key whole, without its preset text landing in the buffer.
  if (keyboard_.takeRaw()) return true;
  if (!requireTerminal().idle(hundredths)) return false;
  keyboard_.takeRaw();
  return true;
}

void Console::beep() {
  if (terminal_) terminal_->beep();
}

Attribute Console::fieldAttribute(bool active) const {
  if (!options().intensity) return colours_.standard;
  return active ? colours_.enhanced : colours_.unselected;
}

int Console::showField(const EntryField& field, std::string_view text, int position, Attribute attribute) {
  const int size = static_cast<int>(text.size());
  const int room = kColumns - field.column;
  const int visible = std::min({size, room, field.width > 0 ? field.width : room});
  if (visible <= 0) return field.column;
  // Twenty characters in 16 cells at column 20: position 0 gives offset 0, position 20 gives 5,
  // clamped to 4, so the last 16 characters show and the cursor column is 20 + 20 - 4 = 36, just
  // right of the room.
  const int offset = std::clamp(position - visible + 1, 0, size - visible);
  std::string shown(text.substr(offset, visible));
  // A word the room cuts must not look whole: it goes, until the cursor reaches it.
  if (offset == 0 && size > visible) {
    // The cut comes back padded to the room, so writing it also blanks cells that an earlier,
    // scrolled view had filled.
    std::string cut = cutAtWord(text, static_cast<std::size_t>(visible));
    if (position < static_cast<int>(trimRight(cut).size())) shown = std::move(cut);
  }
  screen_.write(field.row, field.column, shown, attribute);
  return field.column + position - offset;
}

void Console::addField(int row, int column, Binding binding, std::string picture, Check check) {
  addField(EntryField{row, column, std::move(binding), std::move(picture), 0, std::move(check)});
}

void Console::addField(EntryField field) {
  // Shown before the move below, which empties the field's binding and picture.
  showField(field, fieldText(field.binding.get(), field.picture), 0, fieldAttribute(false));
  fields_.push_back(std::move(field));
}

void Console::addField(Binding binding, std::string picture, Check check) {
  addField(screen_.cursorRow(), screen_.cursorColumn() + 1, std::move(binding), std::move(picture), std::move(check));
}

namespace {

std::vector<Console*>& stack() {
  static std::vector<Console*> consoles;
  return consoles;
}

}  // namespace

Console& console() {
  static Console base;
  return stack().empty() ? base : *stack().back();
}

ConsoleScope::ConsoleScope(Console& console) { stack().push_back(&console); }

ConsoleScope::~ConsoleScope() { stack().pop_back(); }

ConsoleWaiter::ConsoleWaiter() {
  previous_ = setWaiter([this](int hundredths) {
    // Looked up at each wait, so a console put in force after this waiter was installed is the one
    // asked.
    Console& current = console();
    return current.terminal() ? current.idle(hundredths) : previous_(hundredths);
  });
}

ConsoleWaiter::~ConsoleWaiter() { setWaiter(std::move(previous_)); }

}  // namespace rt::console
