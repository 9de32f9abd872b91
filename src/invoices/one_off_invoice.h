#pragma once

#include <QPointer>
#include <string>
#include <string_view>

#include "invoices/editor_dialog.h"
#include "invoices/order_lines.h"
#include "rt/core/value.h"

namespace invoices {

// What the one-off invoice shares with its line routines while it runs. Its
// lines belong to no case (case number 0); they count in Summe I or II by
// their kind, and nothing of them is ever stored.
struct OneOffRun {
  std::string cAuf;
  QWidget* owner = nullptr;
  // Summe I and II; III stays 0.
  InvoiceSums sums;
  // The article number the picker opens on: the series line's after F5 or F6.
  std::string cArt;
  QPointer<EditorDialog> dialog;

  void showTotals() const;
};

// The one-off invoice that runs; an Internal error naming `routine` outside one.
OneOffRun& oneOffRun(std::string_view routine);

// The article picker: fills a line from the article chosen in the register
// (list standing on `cArt`), unless Esc left it: the current line, or, when
// that holds an article already, the first line without one (a new line when
// none is left), which then takes its record number as its line number.
void rech4Such(std::string_view cArt, QWidget* owner);
// The change handler: fills the current line from the values of the edit
// panel (article number, text, amount, kind, line number) and the article of
// that number, if there is one. A line without a kind whose article gives
// none is not taken.
void rech4Aend(const rt::Array& aRechPos);
// The delete handler: 0 lets the line go (after the question for a line that
// holds anything), 1 keeps it.
int rech4Entf(const rt::Array& aRechPos);

}  // namespace invoices
