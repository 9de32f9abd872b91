#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/list_report.h"
#include "rt/core/value.h"

namespace print {

// One line of a list, written with Sage, that keeps a blank between every two
// of its values. A text is cut one blank before the column where the next
// value begins. A figure ends where its nominal width ends and takes the width
// its value needs, never asterisks; a figure or a fixed value (a date, a
// number as its field shows it) that finds no room there stands on a line of
// its own below, in the same columns.
class ListLine {
 public:
  // With a field's width: the text keeps every column of it, and a value
  // that would begin less than a blank after it stands on the row below.
  ListLine& text(int column, std::string_view text, int width = 0);
  // A text that goes on in its column on the rows below where it finds no
  // room before the next value, broken at blanks where it has them.
  ListLine& wrapped(int column, std::string_view text);
  ListLine& fixed(int column, const rt::Value& value);
  // As Str(value, width, decimals) at the column would stand.
  ListLine& figure(int column, int width, double value, int decimals = 2);

  // The visible texts where they go, rows counted from 0.
  std::vector<PageText> layout() const;
  // The rows the line takes, at least 1.
  int rows() const;
  // Writes the line from `row` on; the rows it took.
  [[nodiscard]] int write(int row) const;

 private:
  enum class Kind { Text, Wrapped, Fixed, Figure };
  struct Item {
    Kind kind;
    int column;  // where its room begins
    int start;   // where its first visible character stands
    std::string text;
    int width = 0;  // its field's, which it keeps
  };
  void add(Kind kind, int column, int start, std::string text, int width = 0);

  std::vector<Item> items_;
};

// The text in lines of at most `width`, broken at the last blank that leaves
// a line its room, else inside a word that has none; no line for no text.
std::vector<std::string> wrappedText(std::string_view text, std::size_t width);

// A figure as Str shows it in `width`, widened to what the value needs rather
// than asterisks.
std::string figureText(double value, int width, int decimals = 2);

}  // namespace print
