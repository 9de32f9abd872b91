#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/workarea.h"

namespace invoicing {

// The row of a print: a row that would pass the page goes on at row 6 of a
// new page.
class PrintRows {
 public:
  static constexpr int kContinuationRow = 6;

  explicit PrintRows(int row) : row_(row) {}
  int row() const { return row_; }
  int next(int count = 1);
  // The fixed row of a block below, or two rows on once the rows above reached it.
  int follow(int fixedRow);

 private:
  int row_;
};

// The control strings of the printer kind answered ("e" or "E" Epson, else
// HP), each after ESC; empty on the page printer, which would print them.
struct PrinterCodes {
  std::string bold12;
  std::string bold14;
  std::string normal;
};
[[nodiscard]] bool epson(std::string_view edrucker);
PrinterCodes printerCodes(std::string_view edrucker);

// An amount where Str(value, width, 2) at `column` would stand, its
// currency label at `labelColumn` before it; an amount too wide for its width
// takes the blanks before it and moves its label along, never asterisks.
void labelledAmount(int row, int labelColumn, const std::string& label, int column, int width, double value);

// The client's address of the case in work area 1 at rows 7 to 11.
void printAddress();
// The deceased's salutation, first name and name.
std::string deceased();

// `anz` copies of a page, each switched on and ended with a new page; a
// count below one prints none. False when the printer was given up, at its
// readiness question or after it failed: the print is switched off and ends there.
[[nodiscard]] bool printCopies(double anz, const std::function<void()>& page);

// A text field of the one record of a table, opened for a moment.
std::vector<std::string> standardTexts(const std::vector<std::string>& fields);

}  // namespace invoicing
