#pragma once

#include <QPointer>
#include <string>
#include <string_view>

#include "invoices/article_picker.h"
#include "invoices/editor_dialog.h"
#include "invoices/order_lines.h"
#include "rt/core/value.h"

namespace invoices {

// What the invoice editor shares with its line routines while it runs.
struct InvoiceRun {
  std::string cAuf;
  QWidget* owner = nullptr;
  InvoiceSums sums;
  bool modified = false;
  // The article number the picker opens on: the first line's, then the
  // series line's after F5 or F6.
  std::string cArt;
  QPointer<EditorDialog> dialog;
  // A number typed that the clerk took no article for in the picker.
  DeclinedNumber declined;

  void showTotals() const;
};

// The invoice editor that runs; an Internal error naming `routine` outside one.
InvoiceRun& invoiceRun(std::string_view routine);

// The article picker: fills a line from the article chosen in the register
// (list standing on `cArt`), unless Esc left it (false). The target is the
// current line, or, when that holds an article already and `forChange` is
// false, the first line without one (a new line when none is left).
bool Rech3Such(std::string_view cAuf, std::string_view cArt, QWidget* owner, bool forChange = false);
// The change handler: fills the current line from the values of the edit
// panel (article number, text, amount, section, kind, line number) and the
// article of that number; with `lNeuArt` the article's text and price replace
// those typed. An unknown number opens the picker (pickForUnknownNumber); an
// article that is no invoice item (no kind) on a line without a section
// writes nothing.
void Rech3Aend(const rt::Array& aRechPos, bool lNeuArt = false);
// The delete handler: 0 lets the line go (after the question for a line that
// holds anything), 1 keeps it.
int Rech3Entf(const rt::Array& aRechPos);
// The insert handler.
void Rech3Einfg();

}  // namespace invoices
