#pragma once

#include <optional>
#include <string_view>

class QWidget;

namespace print {

// How a form print was called and what it hands back.
struct FormPrintRun {
  // Accepted as the callers pass it: the page printer takes the program's
  // own text and converts it itself.
  std::string_view codePage;
  // Set from the answers cAnz and cNt; copies is counted down, so that it
  // holds -1 after a complete print.
  int copies = 0;
  int section = 0;
};

// BlattDRG: prints the form table `form` for the current case on the page
// printer. Asks the questions of its prompt table (form + "p") and lets the
// user correct the input elements over `owner`, then draws each element's
// text and value in its font slot at its row and column: page breaks, the
// turn-over pause, two-sided elements, repeated line groups with their
// subtotals, VAT and second-currency lines, copies. Returns the grand total
// nGS, or nothing when the questions or the elements came back empty or the
// printer failed and the user gave up. The
// selected work area is the caller's again afterwards.
std::optional<double> BlattDRG(std::string_view form, QWidget *owner, FormPrintRun *run = nullptr);

}  // namespace print
