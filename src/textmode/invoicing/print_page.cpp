/*
 * Holds what the invoice prints have in common: moving down the page with a break where it ends,
 * the printer's font codes, amounts with their labels, the address, the loop over the copies and
 * the standard texts. PrintRows keeps the current row between calls, while the other functions
 * take their data from arguments or from the work areas.
 */
#include "textmode/invoicing/internal/print_page.h"

#include "print/list_line.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoicing {

using print::Sage;

int PrintRows::next(int count) {
  row_ += count;
  if (!print::rowFitsOnPage(row_)) {
    print::NeueSeite();
    row_ = kContinuationRow;
  }
  return row_;
}

// Goes to fixedRow if at least one row stays free before it, else two rows on. For fixed row 40,
// row 29 leads to 40 and row 39 to 41, or to a new page.
int PrintRows::follow(int fixedRow) {
  if (row_ + 2 <= fixedRow) return next(fixedRow - row_);
  return next(2);
}

bool epson(std::string_view edrucker) { return rt::upper(edrucker).starts_with("E"); }

PrinterCodes printerCodes(std::string_view edrucker) {
  const rt::db::SelectScope selected(tables::kInvoicePrintCommandsArea);
  const print::PrinterCommands commands =
      print::readPrinterCommands(epson(edrucker) ? print::PrinterKind::Epson : print::PrinterKind::Hp);
  // A page printer gets empty strings, so no escape character reaches its text.
  if (print::pagePrinterSelected()) return {};
  return {"\x1b" + commands.fontSlots[1], "\x1b" + commands.fontSlots[2], "\x1b" + commands.fontSlots[0]};
}

void labelledAmount(int row, int labelColumn, const std::string& label, int column, int width, double value) {
  const std::string figure = print::figureText(value, width);
  // Characters beyond the width shift figure and label left alike: 120000.00 in width 8 moves both
  // by one column.
  const int grown = static_cast<int>(figure.size()) - width;
  Sage(row, labelColumn - grown, label);
  Sage(row, column - grown, figure);
}

void printAddress() {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  Sage(7, 5, cases.get("ansp_anr"));
  Sage(8, 5, rt::joinedParts(" ", {cases.get("ansp_vname").text(), cases.get("ansp_name").text()}));
  Sage(9, 5, cases.get("ansp_str"));
  Sage(11, 5, cases.get("ansp_ort"));
}

std::string deceased() {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  return rt::joinedParts(" ", {cases.get("anrede").text(), cases.get("vorname").text(), cases.get("name").text()});
}

bool printCopies(double anz, const std::function<void()>& page) {
  rt::console::Console& console = rt::console::console();
  bool givenUp = false;
  const bool printed = print::printRetrying([&] {
    // Reset here because the body may run again on a retry.
    givenUp = false;
    // Counts down by whole copies, so 2.5 prints two and anything below 1 prints none.
    for (double left = anz; left >= 1 && !givenUp; left -= 1) {
      console.clear();
      givenUp = !print::Drucker_an(2);
      if (givenUp) break;
      page();
      print::NeueSeite();
    }
    print::Drucker_aus();
  });
  return printed && !givenUp;
}

std::vector<std::string> standardTexts(const std::vector<std::string>& fields) {
  const rt::db::SelectScope selected(tables::kInvoicePrintArea);
  tables::DBaufmachen("vektexte", "", "S");
  rt::db::WorkArea& texts = rt::db::current();
  // The texts come from the table's first record, in the order of the requested fields.
  texts.goTop();
  std::vector<std::string> values;
  for (const std::string& field : fields) values.push_back(texts.get(field).text());
  texts.close();
  return values;
}

}  // namespace invoicing
