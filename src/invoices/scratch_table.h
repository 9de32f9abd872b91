#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"

namespace invoices {

// An editor's private copy of order lines: a table with the structure of the
// order lines in work area 3, made in the data directory under a name of this
// workstation and process (the prefix, the system number and the process id,
// so that the check run's "Auf3*.dbf" still finds a leftover) and opened
// exclusively without index in its own work area. Closed and erased when the
// object ends, whichever way the editor ends.
class ScratchTable {
 public:
  ScratchTable(int area, std::string_view prefix);
  ~ScratchTable();
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;

  int areaNumber() const { return area_; }
  rt::db::WorkArea& area() const;
  // Without folder and extension.
  const std::string& name() const { return name_; }

  // Blank lines appended until the table holds `count` records.
  void fillTo(rt::db::RecNo count);
  // A new line with the values of a record image, by position.
  void append(const rt::Array& image);

 private:
  int area_;
  std::string file_;
  std::string name_;
};

}  // namespace invoices
