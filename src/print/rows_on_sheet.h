#pragma once

#include <optional>

#include "print/print_values.h"

namespace print {

// While it lives, the open page printer job puts the rows up to `lastRow` on
// the sheet: a row pitch that would place them below its printable area (the
// font's height where the settings give none) is narrowed as far as they
// need. Nothing changes on the line printer, or where the rows fit already;
// the pitch in force comes back when it ends.
class RowsOnSheet {
 public:
  explicit RowsOnSheet(int lastRow);
  ~RowsOnSheet();
  RowsOnSheet(const RowsOnSheet&) = delete;
  RowsOnSheet& operator=(const RowsOnSheet&) = delete;

 private:
  std::optional<Geometry> saved_;
};

}  // namespace print
