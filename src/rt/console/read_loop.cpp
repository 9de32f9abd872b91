#include <algorithm>
#include <string>
#include <utility>

#include "rt/console/field_editor.h"
#include "rt/console/keys.h"
#include "rt/console/options.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"

namespace rt::console {

namespace {

using namespace rt::literals;

// Where a read says why it refused what was typed; the next key gives the
// cells back, and a new message those of the one before.
constexpr int kMessageRow = 0;
constexpr int kMessageColumn = 60;

struct Place {
  int row;
  int column;
};

bool blank(const Screen& screen, int row, int column) {
  return column < 0 || column > kLastColumn || screen.at(row, column).character == ' ';
}

// The message row, or the first row below it where the message covers
// nothing the screen shows (a frame's border, its firm line, its marks), as
// far right as it can stand there with a blank on either side; the message
// row at its column when no row has room.
Place messagePlace(const Screen& screen, int preferred, int width) {
  for (int row = kMessageRow; row < kMessageRow + 4; ++row)
    for (int column = preferred; column >= 0; --column) {
      bool free = true;
      for (int c = column - 1; c <= column + width && free; ++c) free = blank(screen, row, c);
      if (free) return {row, column};
    }
  return {kMessageRow, preferred};
}

// Where the read goes when the current field is left.
enum class Move { Stay, Next, Previous, Finish, Abandon };

Move moveFor(int key) {
  switch (key) {
    case key::Enter:
    case key::Down: return Move::Next;
    case key::Up: return Move::Previous;
    case key::PgDn:
    case key::PgUp: return Move::Finish;
    case key::Esc: return Move::Abandon;
    default: return Move::Stay;
  }
}

// A full field waits for Enter unless the jump is switched on, a function
// key typed the text that filled it (F10's "!     " leaves a prompt), or it
// is a lone one-place answer, which its one key gives where answers act at
// once.
bool movesOnWhenFull(const Keyboard& keyboard, std::size_t fieldCount, const FieldEditor& editor) {
  return !options().confirm || keyboard.lastFromPreset() ||
         (options().oneKeyAnswers && fieldCount == 1 && editor.buffer().size() == 1);
}
}  // namespace

int Console::read() {
  std::vector<EntryField> fields = std::exchange(fields_, {});
  lastExitKey_ = 0;
  int index = 0;
  std::optional<Region> covered;
  auto say = [&](std::string_view message) {
    // A longer message moves left, so that neither the screen's edge nor a
    // frame's right border in the last column cuts or hides it.
    const int width = static_cast<int>(message.size());
    const int column = std::max(0, std::min(kMessageColumn, kLastColumn - width));
    if (covered) screen_.restore(*std::exchange(covered, std::nullopt));
    const Place place = messagePlace(screen_, column, width);
    covered = screen_.save(place.row, place.column, place.row, place.column + width - 1);
    screen_.write(place.row, place.column, message, colours_.standard);
  };
  while (index < static_cast<int>(fields.size())) {
    EntryField& field = fields[index];
    FieldEditor editor(field.binding.get(), field.picture);
    // A value is written when its field is left; text that holds no value keeps the field.
    auto store = [&] {
      std::optional<Value> value = editor.value();
      if (!value) {
        beep();
        if (editor.type() == Type::Date) {
          say("Ungültiges Datum"_cp850);
          editor.home();
        } else if (editor.type() == Type::Number) {
          say(editor.refusal().empty() ? "Ungültige Zahl"_cp850 : editor.refusal());
          editor.selectAll();
        }
        return false;
      }
      if (editor.changed()) field.binding.set(*value);
      return true;
    };
    Move move = Move::Stay;
    int key = 0;
    while (move == Move::Stay) {
      screen_.setCursorShape(options().insert ? CursorShape::Insert : CursorShape::Normal);
      screen_.setCursor(field.row, showField(field, editor.buffer(), editor.position(), fieldAttribute(true)));
      key = readKey();
      if (covered) screen_.restore(*std::exchange(covered, std::nullopt));
      move = moveFor(key);
      if (move == Move::Abandon) break;
      if (move != Move::Stay) {
        if (!store()) move = Move::Stay;
      } else if (key == key::Ins) {
        options().insert = !options().insert;
      } else if (key >= ' ' && key <= 0xFF) {
        if (!editor.type(static_cast<unsigned char>(key), options().insert)) {
          beep();
          if (!editor.refusal().empty()) {
            say(editor.refusal());
          } else if (editor.type() == Type::Character && editor.full()) {
            // A text cut at the field's end must not look whole.
            say(std::string("Feld voll: höchstens "_cp850) + std::to_string(editor.buffer().size()) + " Zeichen.");
          }
        } else if (editor.full() && movesOnWhenFull(keyboard_, fields.size(), editor) && store()) {
          move = Move::Next;
        }
      } else {
        editor.edit(key);
      }
    }
    showField(field, fieldText(field.binding.get(), field.picture), 0, fieldAttribute(false));
    lastExitKey_ = key;
    if (move == Move::Abandon || move == Move::Finish) break;
    index = move == Move::Previous ? std::max(index - 1, 0) : index + 1;
  }
  return lastExitKey_;
}

}  // namespace rt::console
