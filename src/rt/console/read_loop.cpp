#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "rt/console/field_editor.h"
#include "rt/console/internal/message_slot.h"
#include "rt/console/keys.h"
#include "rt/console/options.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"

namespace rt::console {

namespace {

using namespace rt::literals;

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

// A one-place field of a working value: a question's answer, given by its
// one key, wherever it stands in the read.
bool isAnswer(const EntryField& field, const FieldEditor& editor) {
  return !field.binding.recordField && editor.width() == 1;
}

// A full field waits for Enter unless the jump is switched on, a function
// key typed the text that filled it (F10's "!     " leaves a prompt), or it
// is an answer, which its one key gives where answers act at once.
bool movesOnWhenFull(const Keyboard& keyboard, const EntryField& field, const FieldEditor& editor) {
  return !options().confirm || keyboard.lastFromPreset() || (options().oneKeyAnswers && isAnswer(field, editor));
}

// The first field whose check refuses the value it holds, and why.
std::pair<int, std::string> firstRefused(const std::vector<EntryField>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].check) continue;
    std::string why = fields[i].check(fields[i].binding.get());
    if (!why.empty()) return {static_cast<int>(i), std::move(why)};
  }
  return {0, {}};
}

}  // namespace

int Console::read(ReadFrom from) {
  std::vector<EntryField> fields = std::exchange(fields_, {});
  lastExitKey_ = 0;
  std::vector<Extent> extents;
  for (const EntryField& field : fields)
    extents.push_back(
        {field.row, field.column, static_cast<int>(fieldText(field.binding.get(), field.picture).size())});
  MessageSlot message(screen_, colours_.standard, std::move(extents));
  auto [index, startRefusal] = from == ReadFrom::Refused ? firstRefused(fields) : std::pair<int, std::string>{0, {}};
  while (index < static_cast<int>(fields.size())) {
    EntryField& field = fields[index];
    FieldEditor editor(field.binding.get(), field.picture);
    // A number's text as typed may run past the field: it scrolls within the
    // field's cells instead of covering what stands beside it.
    EntryField cells = field;
    cells.width = field.width > 0 ? std::min(field.width, editor.width()) : editor.width();
    // Why the field cannot be left with its text; empty when it can. Told
    // within `room` where it can be, so that it stands in the head.
    auto refusal = [&](std::size_t room = std::string::npos) -> std::string {
      const std::optional<Value> value = editor.value();
      if (!value) {
        if (editor.type() == Type::Date) return std::string("Ungültiges Datum"_cp850);
        return editor.refusal().empty() ? std::string("Ungültige Zahl"_cp850) : editor.refusal(room);
      }
      return field.check ? field.check(*value) : std::string();
    };
    // A value is written when its field is left; a refused one keeps the
    // cursor in the field, with the refusal standing until it is put right.
    auto store = [&] {
      if (!refusal().empty()) {
        beep();
        message.show(refusal(static_cast<std::size_t>(message.room())), true);
        if (editor.type() == Type::Number)
          editor.selectAll();
        else
          editor.home();
        // Keys typed ahead of the refusal were meant for the fields after
        // this one: none of them may land in it.
        showOnItsOwn();
        return false;
      }
      if (editor.changed()) field.binding.set(*editor.value());
      return true;
    };
    if (!startRefusal.empty()) message.show(std::exchange(startRefusal, {}), true);
    Move move = Move::Stay;
    int key = 0;
    // The field as it was before a function key's text began to type into it.
    std::optional<FieldEditor> beforePreset;
    while (move == Move::Stay) {
      screen_.setCursorShape(options().insert ? CursorShape::Insert : CursorShape::Normal);
      screen_.setCursor(field.row, showField(cells, editor.buffer(), editor.position(), fieldAttribute(true)));
      key = readKey();
      if (keyboard_.lastStartsPreset()) beforePreset = editor;
      if (message.standing() && !message.lasting()) message.clear();
      move = moveFor(key);
      if (move == Move::Abandon) {
        // What was typed into the field goes only when the user says so.
        if (!editor.changed() || dropTyped(*this, message)) break;
        move = Move::Stay;
        if (!refusal().empty()) message.show(refusal(static_cast<std::size_t>(message.room())), true);
      } else if (move != Move::Stay) {
        if (!store()) move = Move::Stay;
      } else if (key == key::Ins) {
        options().insert = !options().insert;
      } else if (key >= ' ' && key <= 0xFF) {
        // A held key's repeats answer no question.
        if (keyboard_.lastRepeated() && isAnswer(field, editor)) continue;
        if (editor.type(static_cast<unsigned char>(key), options().insert)) {
          if (editor.full() && movesOnWhenFull(keyboard_, field, editor) && store()) {
            move = Move::Next;
            if (isAnswer(field, editor)) keyboard_.absorbEnter();
          }
        } else if (keyboard_.lastFromPreset()) {
          // A function key whose text the field cannot take (F10's "!" in a
          // date) ends the read as PgDn does, the field as it was.
          if (beforePreset) editor = *beforePreset;
          keyboard_.dropPreset();
          key = key::PgDn;
          move = store() ? Move::Finish : Move::Stay;
        } else {
          beep();
          if (!editor.refusal().empty()) {
            const bool lasting = !refusal().empty();
            message.show(editor.refusal(static_cast<std::size_t>(message.room())), lasting);
            // A text shown as typed is refused at Enter; a key refused is
            // refused now, and the keys typed on past it were not meant for
            // the field as it stands.
            if (editor.keyRefused()) showOnItsOwn();
          } else if (editor.type() == Type::Character && editor.full()) {
            // A text cut at the field's end must not look whole.
            message.show(std::string("Feld voll: höchstens "_cp850) + std::to_string(editor.width()) + " Zeichen.",
                         false);
            showOnItsOwn();
          }
        }
      } else {
        editor.edit(key);
      }
      if (message.lasting() && refusal().empty()) message.clear();
    }
    message.clear();
    showField(field, fieldText(field.binding.get(), field.picture), 0, fieldAttribute(false));
    lastExitKey_ = key;
    if (move == Move::Abandon || move == Move::Finish) break;
    // A key held down moves one field: its repeats belong to the field it left.
    keyboard_.movedOn();
    index = move == Move::Previous ? std::max(index - 1, 0) : index + 1;
  }
  keyboard_.movedOn();
  return lastExitKey_;
}

}  // namespace rt::console
