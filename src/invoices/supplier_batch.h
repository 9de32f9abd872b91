#pragma once

#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/editor_dialog.h"
#include "rt/core/value.h"

namespace rt::gui {
class EntryField;
}

namespace invoices {

// What the supplier-invoice batch shares with its line routines while it
// runs: the order-number field, which gives a line without a case its number.
struct BatchRun {
  QWidget* owner = nullptr;
  QPointer<EditorDialog> dialog;
  QPointer<rt::gui::EntryField> orderNumber;

  // The number typed into the order-number field, right-aligned in six places.
  std::string typedOrder() const;
};

// The batch's columns and those of the order-line list: case, article number,
// the two text lines and the amount.
std::vector<rt::gui::PanelColumn> orderLineColumns();

// The batch that runs; an Internal error naming `routine` outside one.
BatchRun& batchRun(std::string_view routine);

// The change handler: the current line becomes a statement line of its case
// (the order-number field's when it has none) with the values of the edit
// panel (case, article number, two text lines, amount); an article of that
// number fills the texts and the amount left empty.
void StapAend(const rt::Array& aRechPos);
// The delete handler: 0 lets the line go (after the question for a line that
// holds anything), 1 keeps it.
int StapEntf(const rt::Array& aRechPos);
// The article picker, opening at the register's first article: fills the
// current line as a statement line of case `cAuf` (or, when it holds an
// article already, the first line without one, or a new line), unless Esc
// left it.
void StapArtSuch(std::string_view cAuf, QWidget* owner);
// The list of all stored order lines: the chosen line's case number goes to
// the current line when it has none, and into the order-number field.
void StapAufSuch(std::string_view cAuf, QWidget* owner);

}  // namespace invoices
