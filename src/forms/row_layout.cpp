#include "forms/internal/row_layout.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "rt/core/value.h"

namespace forms {

namespace {

int width(std::string_view text) { return static_cast<int>(text.size()); }

// Where a value's text begins: an amount right-aligned in its columns begins
// after its blanks.
std::optional<int> textStart(const RowValue& value) {
  const std::size_t first = value.text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  return value.column + static_cast<int>(first);
}

// The value of the row whose text begins next after the value's column, if any does.
std::optional<std::size_t> nextValue(const std::vector<RowValue>& row, const RowValue& value) {
  std::optional<std::size_t> next;
  for (std::size_t n = 0; n < row.size(); ++n)
    if (const std::optional<int> start = textStart(row[n]);
        row[n].column > value.column && start && (!next || *start < *textStart(row[*next])))
      next = n;
  return next;
}

// Where the text of the next value of the row begins, if any does.
std::optional<int> nextStart(const std::vector<RowValue>& row, const RowValue& value) {
  const std::optional<std::size_t> next = nextValue(row, value);
  return next ? textStart(row[*next]) : std::nullopt;
}

bool plainText(const RowValue& value) { return value.parts == Parts{Spare::End}; }

// Whether the shortened text ends inside a word of the whole one, not after one.
bool cutInsideAWord(std::string_view whole, std::string_view shortened) {
  return shortened != whole && !(whole.starts_with(shortened) && whole[shortened.size()] == ' ');
}

}  // namespace

std::vector<RowPlace> lineUp(const std::vector<RowValue>& row, bool onPage) {
  std::vector<RowPlace> places;
  std::vector<int> roomEnds;
  std::vector<bool> laidOut;
  for (const RowValue& value : row) {
    const std::optional<int> next = nextStart(row, value);
    const auto end = [&](int blanks) {
      const int edge = std::min(next ? *next - blanks : kPaperColumns, kPaperColumns);
      return std::max(value.columns > 0 ? std::min(value.column + value.columns, edge) : edge, value.column);
    };
    const std::string text = rt::trimRight(value.text);
    // As the form lays it out, with a blank before the next value.
    if (const int room = end(1) - value.column; width(text) <= room) {
      places.push_back({value.column, width(value.text) <= room ? value.text : text, onPage ? room : 0});
      laidOut.push_back(true);
    } else {
      places.push_back({value.column, text, end(kBlanksBetween) - value.column});
      laidOut.push_back(false);
    }
    roomEnds.push_back(std::max(next ? *next - kBlanksBetween : kPaperColumns, value.column));
  }
  if (onPage) return places;

  std::vector<std::size_t> order(row.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, {}, [&row](std::size_t n) { return row[n].column; });
  std::optional<std::size_t> before;
  const auto endOf = [&places](std::size_t n) { return places[n].column + width(rt::trimRight(places[n].text)); };
  const auto startOf = [&places](std::size_t n) {
    return places[n].column + static_cast<int>(std::min(places[n].text.find_first_not_of(' '), places[n].text.size()));
  };
  for (const std::size_t n : order) {
    const RowValue& value = row[n];
    RowPlace& place = places[n];
    if (!laidOut[n] && plainText(value)) {
      // A plain text has no part a reader can spare whole: it runs on past
      // its columns, and before a word of it is cut it takes what the next
      // value's room leaves free at its end, that value beginning as much later.
      place.columns = 0;
      const std::string whole = place.text;
      const std::optional<std::size_t> next = nextValue(row, value);
      place.text = spared(whole, static_cast<std::size_t>(roomEnds[n] - place.column), value.parts);
      if (next && cutInsideAWord(whole, place.text)) {
        const int room = roomEnds[n] - place.column + std::max(0, roomEnds[*next] - endOf(*next));
        place.text = spared(whole, static_cast<std::size_t>(room), value.parts);
      }
      if (const int later = next ? place.column + width(place.text) + kBlanksBetween - startOf(*next) : 0; later > 0) {
        places[*next].column += later;
        places[*next].text = rt::trimRight(places[*next].text);
      }
    } else if (!laidOut[n]) {
      const int box = std::exchange(place.columns, 0);
      place.text = spared(place.text, static_cast<std::size_t>(box), value.parts);
      // What cannot be spared runs on to the next value or the paper's edge
      // and begins earlier, into the free columns before it, whose value
      // gives way by its own rule.
      if (const int lacking = width(place.text) - (roomEnds[n] - value.column); lacking > 0) {
        int from = before ? endOf(*before) + kBlanksBetween : 0;
        if (before && value.column - lacking < from) {
          const int room = value.column - lacking - kBlanksBetween - places[*before].column;
          const std::string shorter =
              spared(row[*before].text, static_cast<std::size_t>(std::max(room, 0)), row[*before].parts);
          if (width(shorter) <= room) places[*before].text = shorter;
          from = endOf(*before) + kBlanksBetween;
        }
        place.column -= std::clamp(value.column - from, 0, lacking);
        // What still lacks room is lost at its end: the last resort.
        if (width(place.text) > roomEnds[n] - place.column) place.text.resize(roomEnds[n] - place.column);
      }
    }
    if (textStart(value)) before = n;
  }
  return places;
}

}  // namespace forms
