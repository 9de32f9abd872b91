/*
 * Draws text, boxes and shadows into a fixed grid of cells and tells one observer when a drawing
 * call is done. Cells off the grid are dropped one by one, so a box may hang over an edge and
 * still show its visible part. Reports go through changed(), which calls the observer at once or,
 * while together() runs, only sets a mark that the outermost together() turns into one report.
 */
#include "rt/console/screen.h"

#include <algorithm>
#include <string>
#include <utility>

namespace rt::console {

Screen::Screen() = default;

void Screen::setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

void Screen::changed() {
  if (together_ > 0)
    changedTogether_ = true;
  else if (observer_)
    observer_();
}

void Screen::together(const std::function<void()>& draw) {
  {
    // The destructor lowers the count even when draw throws, and the inner block ends before the
    // test below, so that test sees the count without this call.
    const struct Held {
      int& depth;
      ~Held() { --depth; }
    } held{++together_};
    draw();
  }
  // The mark is cleared before the report, so a together() run by the observer starts without it.
  if (together_ == 0 && std::exchange(changedTogether_, false)) changed();
}

void Screen::put(int row, int column, Cell cell) {
  // Both coordinates need the test: row 3, column 80 would otherwise land on index 320, which is
  // row 4, column 0.
  if (contains(row, column)) cells_[row * kColumns + column] = cell;
}

void Screen::setCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  changed();
}

void Screen::setCursorShape(CursorShape shape) {
  cursorShape_ = shape;
  changed();
}

void Screen::write(int row, int column, std::string_view text, Attribute attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    put(row, column + static_cast<int>(i), Cell{static_cast<unsigned char>(text[i]), attribute});
  cursorRow_ = row;
  // The cursor is not cut to the screen: eight characters from column 75 leave it at 83.
  cursorColumn_ = column + static_cast<int>(text.size());
  changed();
}

void Screen::writeAside(int row, int column, std::string_view text, Attribute attribute) {
  bool differs = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int at = column + static_cast<int>(i);
    if (!contains(row, at)) continue;
    Cell& cell = cells_[row * kColumns + at];
    const Cell wanted{static_cast<unsigned char>(text[i]), attribute};
    // Compared before the overwrite; characters off the screen never count as a difference.
    differs = differs || !(cell == wanted);
    cell = wanted;
  }
  if (differs) changed();
}

void Screen::fill(int top, int left, int bottom, int right, Cell cell) {
  for (int row = std::max(top, 0); row <= std::min(bottom, kLastRow); ++row)
    for (int column = std::max(left, 0); column <= std::min(right, kLastColumn); ++column) put(row, column, cell);
  changed();
}

void Screen::frame(int top, int left, int bottom, int right, std::string_view chars, Attribute attribute) {
  if (chars.empty() || bottom < top || right < left) return;
  // One character becomes eight and a shorter string is padded with blanks, so the indices 0 to 7
  // below are always valid. The ninth is read from chars, since the resize cuts it off.
  std::string frame = chars.size() == 1 ? std::string(8, chars[0]) : std::string(chars);
  frame.resize(8, ' ');
  auto cell = [&](int index) { return Cell{static_cast<unsigned char>(frame[index]), attribute}; };
  if (chars.size() > 8)
    fill(top + 1, left + 1, bottom - 1, right - 1, Cell{static_cast<unsigned char>(chars[8]), attribute});
  // A box one row high has no corners and uses the top character throughout; one a single column
  // wide uses the left one.
  if (top == bottom) {
    for (int column = left; column <= right; ++column) put(top, column, cell(1));
  } else if (left == right) {
    for (int row = top; row <= bottom; ++row) put(row, left, cell(7));
  } else {
    put(top, left, cell(0));
    for (int column = left + 1; column < right; ++column) put(top, column, cell(1));
    put(top, right, cell(2));
    for (int row = top + 1; row < bottom; ++row) {
      put(row, left, cell(7));
      put(row, right, cell(3));
    }
    put(bottom, left, cell(6));
    for (int column = left + 1; column < right; ++column) put(bottom, column, cell(5));
    put(bottom, right, cell(4));
  }
  changed();
}

void Screen::shadow(int top, int left, int bottom, int right) {
  auto recolour = [this](int row, int column) {
    if (contains(row, column)) cells_[row * kColumns + column].attribute = kShadow;
  };
  // With the box at the last column, right + 1 is cut back to 79 and the shadow falls on the box's
  // own edge.
  int below = std::min(bottom + 1, kLastRow);
  int beside = std::min(right + 1, kLastColumn);
  for (int column = left + 1; column <= beside; ++column) recolour(below, column);
  for (int row = top + 1; row <= bottom; ++row) recolour(row, beside);
  changed();
}

Region Screen::save(int top, int left, int bottom, int right) const {
  // The cut must come first because at() does not check its arguments. A rectangle wholly outside
  // ends with top past bottom or left past right, and so holds no cells.
  Region region{std::max(top, 0), std::max(left, 0), std::min(bottom, kLastRow), std::min(right, kLastColumn), {}};
  for (int row = region.top; row <= region.bottom; ++row)
    for (int column = region.left; column <= region.right; ++column) region.cells.push_back(at(row, column));
  return region;
}

void Screen::restore(const Region& region) {
  auto cell = region.cells.begin();
  // Walks row by row as save() does, since the cells carry no positions of their own.
  for (int row = region.top; row <= region.bottom; ++row)
    for (int column = region.left; column <= region.right && cell != region.cells.end(); ++column)
      put(row, column, *cell++);
  changed();
}

}  // namespace rt::console
