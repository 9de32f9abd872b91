#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoices/invoices_testing.h"
#include "invoices/scratch_table.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"

namespace invoiceprint::testing {

// Case 4711 of the invoice tests (contact Eva Schulz), the euro leading, a recording printer in place of the system's
// and the page printer chosen (cLPT "LPTA").
class PrintRunTest : public invoices::testing::InvoiceTest {
 protected:
  PrintRunTest();
  ~PrintRunTest() override;

  // The settings that follow the leading currency, the totals' field names too.
  static void leadCurrency(bool dm);
  // An editor's scratch table in work area 13 holding these lines.
  void scratchLines(const std::vector<tables::Record>& rows);

  // What a page shows as "row column text" in UTF-8, in the order drawn, by the
  // geometry the fixture puts in the printer-command table (no offsets, 50 a
  // row, 30 a column, A4 with 5 mm margins). Blank texts are left out.
  std::vector<std::string> grid(std::size_t document = 0, std::size_t page = 0) const;
  // The text at a row and column of a page, "" when none.
  std::string at(int row, int column, std::size_t document = 0, std::size_t page = 0) const;
  const rt::printer::RecordingPrinter::Text* textAt(int row, int column, std::size_t document = 0,
                                                    std::size_t page = 0) const;

  // Fields written into a table's first record (the case table's: case 4711's).
  static void setFields(std::string_view table, const tables::Record& fields);
  // A field of the case as stored, trimmed; dates as yyyymmdd.
  std::string caseField(std::string_view field);
  // The archive's records as "case|section|line|text".
  std::vector<std::string> archived();
  // The line printer's sheets as its bytes give them, a sheet at each form
  // feed: its rows, the blank ones too, without the line ends.
  std::vector<std::vector<std::string>> lineSheets() const;

  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();

 private:
  rt::printer::PrintersScope printers_{recorder_};
  std::optional<invoices::ScratchTable> scratch_;
};

}  // namespace invoiceprint::testing
