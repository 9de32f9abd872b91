#pragma once

#include <functional>
#include <string>
#include <vector>

namespace invoiceprint {

// The running row of a printed page. On the page printer a row that would no
// longer stand on the page begins the next one, at the first row under the
// letterhead area, below the head of a continued page where there is one.
class PageRows {
 public:
  static constexpr int kFirstRow = 6;
  // Writes the head of continued page `page` at the row and gives the row below it.
  using ContinuedHead = std::function<int(int row, int page)>;

  explicit PageRows(int row, ContinuedHead head = {}) : row_(row), head_(std::move(head)) {}
  int row() const { return row_; }
  // From 1 on.
  int page() const { return page_; }
  // Moves down and gives the row to print on; `following` rows below it stay
  // on its page with it, so that a heading keeps its first line and a sum its rules.
  int down(int count = 1, int following = 0);
  void up(int count) { row_ -= count; }
  void moveTo(int row) { row_ = row; }
  // The next page, from the row under its head.
  void newPage();
  void raiseTo(int row);

 private:
  int row_;
  ContinuedHead head_;
  int page_ = 1;
};

// An order line as the prints take it: its text (on the statement its first
// text, beside the second), the amount in the leading currency, the VAT key,
// carried along and never printed, and the section code.
struct PrintedLine {
  std::string text;
  std::string text2;
  double amount = 0;
  std::string vat;
  std::string rn;
};

// How Leistdruck lays a line out: the invoice's text at column 10 and amount
// at 60, or the statement's "Rechnung-" line at column 5, cut as a print row
// cuts before the currency at 64, and amount at 67.
enum class LineForm { Invoice, Statement };

// Leistdruck: the lines one a row below the current one, each with the
// currency and its amount; the sum of their amounts.
double Leistdruck(const std::vector<PrintedLine>& lines, LineForm form, PageRows& rows);

}  // namespace invoiceprint
