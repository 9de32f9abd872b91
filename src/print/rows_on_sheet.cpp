#include "print/rows_on_sheet.h"

#include "print/print_state.h"

namespace print {

namespace {

// A tenth of a millimetre at a time, from a pitch wider than any text row.
constexpr double kWidestPitch = 100;

}  // namespace

RowsOnSheet::RowsOnSheet(int lastRow) {
  // The line printer's rows have no pitch to narrow.
  if (!sageOnPage() || rowFitsOnPage(lastRow)) return;
  saved_ = geometry();
  Geometry narrowed = *saved_;
  for (narrowed.rowPitch = saved_->rowPitch > 0 ? saved_->rowPitch : kWidestPitch; narrowed.rowPitch > 1;) {
    narrowed.rowPitch -= 1;
    setGeometry(narrowed);
    if (rowFitsOnPage(lastRow)) return;
  }
}

RowsOnSheet::~RowsOnSheet() {
  if (saved_) setGeometry(*saved_);
}

}  // namespace print
