#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "rt/console/colour.h"

namespace rt::console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kLastRow = kRows - 1;
inline constexpr int kLastColumn = kColumns - 1;

// Frame strings in the order top-left, top, top-right, right, bottom-right,
// bottom, bottom-left, left; a ninth character fills the inside.
inline constexpr std::string_view kSingleFrame = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
inline constexpr std::string_view kDoubleFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";

struct Cell {
  unsigned char character = ' ';
  Attribute attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// A saved rectangle of cells, already cut to the screen.
struct Region {
  int top = 0;
  int left = 0;
  int bottom = -1;
  int right = -1;
  std::vector<Cell> cells;
};

enum class CursorShape { Off, Normal, Insert };

// The 25 x 80 cells of the text screen and its cursor. Everything outside the
// screen is cut off: output there is lost, never an error.
class Screen {
 public:
  Screen();

  // Called after every change, so that a window can show it.
  void setObserver(std::function<void()> observer);
  // Runs `draw` and reports what it changed once, at its end, so that a
  // window never shows it half made (a box drawn anew over itself).
  void together(const std::function<void()>& draw);

  const Cell& at(int row, int column) const { return cells_[row * kColumns + column]; }
  static bool contains(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }

  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  void setCursor(int row, int column);
  CursorShape cursorShape() const { return cursorShape_; }
  void setCursorShape(CursorShape shape);

  // Leaves the cursor right after the text.
  void write(int row, int column, std::string_view text, Attribute attribute);
  // Leaves the cursor where it stands, and the screen unchanged, unnoticed,
  // where its cells show the text already.
  void writeAside(int row, int column, std::string_view text, Attribute attribute);
  void fill(int top, int left, int bottom, int right, Cell cell);
  // An empty frame string draws nothing; a single character stands for all eight.
  void frame(int top, int left, int bottom, int right, std::string_view chars, Attribute attribute);
  // Grey on black for the row below and the column right of the box, each cut
  // to the last row and column; the cells keep their characters.
  void shadow(int top, int left, int bottom, int right);

  Region save(int top, int left, int bottom, int right) const;
  void restore(const Region& region);

 private:
  void put(int row, int column, Cell cell);
  void changed();

  std::array<Cell, kRows * kColumns> cells_{};
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  CursorShape cursorShape_ = CursorShape::Normal;
  std::function<void()> observer_;
  int together_ = 0;
  bool changedTogether_ = false;
};

}  // namespace rt::console
