#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"
#include "tables/work_areas.h"

namespace invoices {

// The deleted lines are seen while a scratch table is rewritten or wiped, and hidden again after.
class DeletedShown {
 public:
  DeletedShown();
  ~DeletedShown();
  DeletedShown(const DeletedShown&) = delete;
  DeletedShown& operator=(const DeletedShown&) = delete;

 private:
  bool hidden_;
};

// A record image into the current record of `lines`, by position.
void putImage(rt::db::WorkArea& lines, const rt::Array& image);

// An editor's private copy of lines: a table with the structure of the table
// in work area `structureArea` (the order lines unless given), made in the data directory under a name of this
// workstation and process (the prefix, the system number and the process id,
// so that the check run's "Auf3*.dbf" still finds a leftover) and opened
// exclusively without index in its own work area. Closed and erased when the
// object ends, whichever way the editor ends, unless it is to stay.
class ScratchTable {
 public:
  ScratchTable(int area, std::string_view prefix, int structureArea = tables::kOrderLineArea);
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
  // Every line, those marked deleted too, made blank and unmarked, so that
  // nothing typed stays readable should the file outlive its erasure.
  void wipe();
  // The file stays in the data directory when the object ends.
  void keepFile() { kept_ = true; }

 private:
  int area_;
  std::string file_;
  std::string name_;
  bool kept_ = false;
};

}  // namespace invoices
