#pragma once

#include <QPointer>
#include <string>
#include <string_view>

#include "invoices/article_picker.h"
#include "invoices/editor_dialog.h"
#include "invoices/order_lines.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace invoices {

// What the cost statement editor shares with its line routines while it
// runs: the invoice totals and payments of the case, fixed once loaded, and
// the sum of the statement lines, which the routines keep current.
struct StatementRun {
  std::string cAuf;
  QWidget* owner = nullptr;
  // The case's stored invoice lines by section.
  InvoiceSums sums;
  // Paid on the insurance lines of the case.
  double payments = 0;
  // The statement lines of the scratch table.
  double statement = 0;
  bool modified = false;
  // The article number the picker opens on: empty, "5000" after F5 or F6.
  std::string cArt;
  QPointer<EditorDialog> dialog;
  // A number typed that the clerk took no article for in the picker.
  DeclinedNumber declined;

  // What remains to be paid.
  double balance() const { return rt::toCents(sums.total() - payments + statement); }
  void showTotals() const;
};

// The cost statement editor that runs; an Internal error naming `routine` outside one.
StatementRun& statementRun(std::string_view routine);

// The article picker: fills a line as a statement line of case `cAuf` from
// the article chosen in the register (list standing on `cArt`), unless Esc
// left it (false). The target is the current line, or, when that holds an
// article already and `forChange` is false, the first line without one (a
// new line when none is left).
bool Rech5Such(std::string_view cAuf, std::string_view cArt, QWidget* owner, bool forChange = false);
// The change handler: fills the current line as a statement line of the
// current case from the values of the edit panel (article number, two text
// lines, amount, section, kind, line number) and the article of that number;
// with `lNeuArt` the article's texts and price replace those typed. An
// unknown number opens the picker (pickForUnknownNumber); an article that is
// no invoice item (no kind) on a line that is no statement line yet writes
// nothing.
void Rech5Aend(const rt::Array& aRechPos, bool lNeuArt = false);
// The delete handler: 0 lets the line go (after the question for a line that
// holds anything), 1 keeps it.
int Rech5Entf(const rt::Array& aRechPos);
// The insert handler.
void Rech5Einfg();

}  // namespace invoices
