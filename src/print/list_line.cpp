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

std::string figureText(double value, int width, int decimals) {
  std::string text = rt::expr::str(rt::Number{value}, width, decimals);
  if (text.find('*') == std::string::npos) return text;
  return rt::trimLeft(rt::expr::str(rt::Number{value}, kWidestFigure, decimals));
}

void ListLine::add(Kind kind, int column, int start, std::string text) {
  if (text.empty()) return;
  items_.push_back({kind, column, start, std::move(text)});
}

ListLine& ListLine::text(int column, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return *this;
  add(Kind::Text, column, column + static_cast<int>(first), rt::trimRight(text.substr(first)));
  return *this;
}

ListLine& ListLine::fixed(int column, const rt::Value& value) {
  const std::string shown = valueText(value);
  const std::size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return *this;
  add(Kind::Fixed, column, column + static_cast<int>(first), rt::trimRight(shown.substr(first)));
  return *this;
}

ListLine& ListLine::figure(int column, int width, double value, int decimals) {
  std::string shown = rt::trimLeft(figureText(value, width, decimals));
  const int start = column + width - static_cast<int>(shown.size());
  add(Kind::Figure, column, start, std::move(shown));
  return *this;
}

std::vector<PageText> ListLine::layout() const {
  std::vector<Item> items = items_;
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.column < b.column; });
  std::vector<PageText> placed;
  // The last column taken on each row so far.
  std::vector<int> lastTaken;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item item = items[i];
    if (item.kind == Kind::Text) {
      // One blank before the next value, or before its room where it needs more.
      int roomEnd = kLastColumn;
      if (i + 1 < items.size()) roomEnd = std::min(roomEnd, std::max(items[i + 1].column, items[i + 1].start) - 2);
      const int length = std::min(static_cast<int>(item.text.size()), roomEnd - item.start + 1);
      if (length <= 0) continue;
      item.text = rt::trimRight(item.text.substr(0, static_cast<std::size_t>(length)));
    }
    std::size_t row = 0;
    while (row < lastTaken.size() && item.start < lastTaken[row] + 2) ++row;
    if (row == lastTaken.size()) lastTaken.push_back(-2);
    lastTaken[row] = item.start + static_cast<int>(item.text.size()) - 1;
    placed.push_back({static_cast<int>(row), item.start, item.text});
  }
  // A line printer cannot go back up.
  std::stable_sort(placed.begin(), placed.end(), [](const PageText& a, const PageText& b) { return a.row < b.row; });
  return placed;
}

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
