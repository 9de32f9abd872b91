#include <algorithm>

#include "invoiceprint/internal/page_rows.h"
#include "invoiceprint/internal/value_names.h"
#include "print/cut_text.h"
#include "print/print_state.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "shell/settings.h"

namespace invoiceprint {

namespace {

// The statement's line text and the currency after it.
constexpr int kStatementText = 5;
constexpr int kStatementCurrency = 64;

}  // namespace

int PageRows::down(int count, int following) {
  row_ += count;
  if (!print::rowFitsOnPage(row_ + following)) newPage();
  return row_;
}

void PageRows::newPage() {
  print::NeueSeite();
  row_ = head_ ? head_(kFirstRow, ++page_) : kFirstRow;
}

void PageRows::raiseTo(int row) {
  if (row_ < row) down(row - row_);
}

double Leistdruck(const std::vector<PrintedLine>& lines, LineForm form, PageRows& rows) {
  const std::string currency = shell::settingText(var::w_g);
  double sum = 0;
  for (const PrintedLine& line : lines) {
    const int row = rows.down();
    if (form == LineForm::Invoice) {
      print::SageBefore(row, 10, 57, rt::trimRight(line.text));
      print::Sage(row, 57, currency);
      print::Sage(row, 60, rt::formatNumber(line.amount, 8, 2));
    } else {
      // Cut before the currency, not set narrower: a row of its own pitch
      // would stand apart from the rows above and below it.
      const std::string text = rt::trimRight("Rechnung-" + line.text.substr(0, 34) + "-" + line.text2);
      print::Sage(row, kStatementText, print::cutAtEnd(text, kStatementCurrency - kStatementText - 1));
      print::Sage(row, kStatementCurrency, currency);
      print::Sage(row, 67, rt::formatNumber(line.amount, 8, 2));
    }
    sum = rt::toCents(sum + line.amount);
  }
  return sum;
}

}  // namespace invoiceprint
