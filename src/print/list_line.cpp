/*
 * Collects the values of one list line and decides at layout time on which row and how far each
 * may stand. The adding methods store a value with its nominal column and the column of its first
 * visible character; layout sorts them, cuts or breaks the texts and moves what would touch to a
 * lower row. Both rows and write work from that layout, so the count and the output agree.
 */
#include "print/list_line.h"

#include <algorithm>

#include "print/print_state.h"
#include "rt/console/console.h"
#include "rt/expr/conversions.h"

namespace print {

namespace {

// Wide enough for any double Str can show with its decimals.
constexpr int kWidestFigure = 40;

// The last column of a list line.
constexpr int kLastColumn = rt::console::kLastColumn;

}  // namespace

// With width 8, "Meier und Sohn" breaks at the blank in position 5 into "Meier" and "und Sohn".
std::vector<std::string> wrappedText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    // Looks one character past the width, so a word that ends exactly there stays whole: width 9
    // gives "Meier und".
    std::size_t cut = text.substr(0, width + 1).find_last_of(' ');
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.push_back(rt::trimRight(text.substr(0, cut)));
    text.remove_prefix(cut);
    // Where nothing but blanks is left, the search finds no position and the minimum takes the
    // whole rest away.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  }
  if (!text.empty()) lines.emplace_back(text);
  return lines;
}

// Str answers with asterisks when the value does not fit. The result may then be longer than
// `width`, so callers must place it by its real size.
std::string figureText(double value, int width, int decimals) {
  std::string text = rt::expr::str(rt::Number{value}, width, decimals);
  if (text.find('*') == std::string::npos) return text;
  return rt::trimLeft(rt::expr::str(rt::Number{value}, kWidestFigure, decimals));
}

void ListLine::add(Kind kind, int column, int start, std::string text, int width) {
  if (text.empty()) return;
  items_.push_back({kind, column, start, std::move(text), width});
}

ListLine& ListLine::text(int column, std::string_view text, int width) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return *this;
  add(Kind::Text, column, column + static_cast<int>(first), rt::trimRight(text.substr(first)), width);
  return *this;
}

ListLine& ListLine::wrapped(int column, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return *this;
  add(Kind::Wrapped, column, column + static_cast<int>(first), rt::trimRight(text.substr(first)));
  return *this;
}

ListLine& ListLine::fixed(int column, const rt::Value& value) {
  const std::string shown = valueText(value);
  const std::size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return *this;
  add(Kind::Fixed, column, column + static_cast<int>(first), rt::trimRight(shown.substr(first)));
  return *this;
}

// The end is fixed and the start follows from the length: 832792 at column 60, width 8, has nine
// characters, starts at 59 and ends at 67. The nominal column is kept for the sorting.
ListLine& ListLine::figure(int column, int width, double value, int decimals) {
  std::string shown = rt::trimLeft(figureText(value, width, decimals));
  const int start = column + width - static_cast<int>(shown.size());
  add(Kind::Figure, column, start, std::move(shown));
  return *this;
}

std::vector<PageText> ListLine::layout() const {
  // Sorted as a copy, so that values may be added in any order and values at the same column keep
  // the order they were added in.
  std::vector<Item> items = items_;
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.column < b.column; });
  std::vector<PageText> placed;
  // The last column taken on each row so far.
  std::vector<int> lastTaken;
  const auto place = [&](std::size_t row, int start, const std::string& text) {
    while (row >= lastTaken.size()) lastTaken.push_back(-2);
    lastTaken[row] = start + static_cast<int>(text.size()) - 1;
    placed.push_back({static_cast<int>(row), start, text});
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item item = items[i];
    std::vector<std::string> pieces{item.text};
    if (item.kind == Kind::Text || item.kind == Kind::Wrapped) {
      // One blank before the next value, or before its room where it needs more.
      int roomEnd = kLastColumn;
      // A figure wider than its width may start left of its column. The larger of the two keeps it
      // from shortening the text before it; if they touch, the figure goes below instead.
      if (i + 1 < items.size()) roomEnd = std::min(roomEnd, std::max(items[i + 1].column, items[i + 1].start) - 2);
      if (item.width > 0) roomEnd = std::max(roomEnd, std::min(item.column + item.width - 1, kLastColumn));
      const int room = roomEnd - item.start + 1;
      // A text without a column of its own is left out. This also keeps the width at 1 or more,
      // which wrappedText needs to move forward.
      if (room <= 0) continue;
      const auto width = static_cast<std::size_t>(room);
      pieces = item.kind == Kind::Wrapped ? wrappedText(item.text, width)
                                          : std::vector<std::string>{rt::trimRight(item.text.substr(0, width))};
    }
    // Each value looks from the top row again, so one that follows a value moved down can still
    // stand on the first row. After a text ending in column 8 the next may start at 10.
    std::size_t row = 0;
    while (row < lastTaken.size() && item.start < lastTaken[row] + 2) ++row;
    for (const std::string& piece : pieces) place(row++, item.start, piece);
  }
  // A line printer cannot go back up.
  std::stable_sort(placed.begin(), placed.end(), [](const PageText& a, const PageText& b) { return a.row < b.row; });
  return placed;
}

// The layout is sorted by row, so the last text stands on the lowest one.
int ListLine::rows() const {
  const std::vector<PageText> texts = layout();
  return texts.empty() ? 1 : texts.back().row + 1;
}

int ListLine::write(int row) const {
  const std::vector<PageText> texts = layout();
  for (const PageText& text : texts) Sage(row + text.row, text.column, text.text);
  return texts.empty() ? 1 : texts.back().row + 1;
}

}  // namespace print
