#include "rt/console/internal/message_slot.h"

#include <algorithm>
#include <string>
#include <utility>

#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
#include "rt/core/value.h"

namespace rt::console {

namespace {

constexpr int kMessageRow = 0;
constexpr int kMessageColumn = 60;
constexpr Attribute kMessageColours = 0x4F;  // W+/R
// A blank of the message's colour on either side of its text, and blanks of
// the screen's between it and anything else on its row.
constexpr int kPad = 1;
constexpr int kMargin = 2;
// Less room than this reads as no message: one cut to it stands over the border instead.
constexpr int kLeastRoom = 20;

int preferredColumn(int width) { return std::max(0, std::min(kMessageColumn, kColumns - width)); }

}  // namespace

bool MessageSlot::free(int row, int column) const {
  if (!Screen::contains(row, column)) return true;
  const Cell& cell = screen_.at(row, column);
  // A blank in another background is a bar the screen shows, such as a field.
  if (cell.character != ' ' || (cell.attribute & 0xF0) != (standard_ & 0xF0)) return false;
  return std::none_of(fields_.begin(), fields_.end(), [&](const Extent& field) {
    return field.row == row && column >= field.column && column < field.column + field.width;
  });
}

// As far right as the message has room in its row, the message row first.
std::optional<Place> MessageSlot::find(int width) const {
  for (int row = kMessageRow; row < kMessageRow + 4; ++row)
    for (int column = preferredColumn(width); column >= 0; --column) {
      bool room = true;
      for (int c = column - kMargin; c < column + width + kMargin && room; ++c) room = free(row, c);
      if (room) return Place{row, column};
    }
  return std::nullopt;
}

// On the message row at its column when no row has room.
Place MessageSlot::place(int width) const { return find(width).value_or(Place{kMessageRow, preferredColumn(width)}); }

int MessageSlot::room() {
  clear();
  // A narrower message fits wherever a wider one does.
  int fits = 0;
  int fitsNot = kColumns - 2 * kPad + 1;
  while (fitsNot - fits > 1) {
    const int middle = (fits + fitsNot) / 2;
    (find(middle + 2 * kPad) ? fits : fitsNot) = middle;
  }
  return fits;
}

Place MessageSlot::show(std::string_view text, bool lasting) {
  constexpr std::string_view kCut = "...";
  const int room = this->room();
  std::string shown(text.substr(0, kColumns - 2 * kPad));
  // Cut at a word rather than over a frame's border.
  if (static_cast<int>(shown.size()) > room && room >= kLeastRoom)
    shown = trimRight(cutAtWord(shown, static_cast<std::size_t>(room) - kCut.size())) + std::string(kCut);
  const std::string padded = std::string(kPad, ' ') + shown + std::string(kPad, ' ');
  const int width = static_cast<int>(padded.size());
  const Place at = place(width);
  covered_ = screen_.save(at.row, at.column, at.row, at.column + width - 1);
  screen_.write(at.row, at.column, padded, kMessageColours);
  lasting_ = lasting;
  return {at.row, at.column + width - kPad};
}

void MessageSlot::clear() {
  if (covered_) screen_.restore(*std::exchange(covered_, std::nullopt));
  lasting_ = false;
}

bool dropTyped(Console& console, MessageSlot& slot) {
  const Place end = slot.show("Eingabe verwerfen ? (j/n)", true);
  console.screen().setCursor(end.row, end.column);
  const int answer = console.readAnswerKey();
  slot.clear();
  return answer == 'j' || answer == 'J' || answer == key::Esc;
}

}  // namespace rt::console
