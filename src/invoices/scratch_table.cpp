/*
 * Gives an editor a table of its own on disk for as long as a ScratchTable object lives. The
 * constructor reserves a file name, creates the table with another area's structure and opens it;
 * the destructor closes and erases it unless the file is to stay. The methods in between select
 * the table's area only for their own duration.
 */
#include "invoices/scratch_table.h"

#include "exchange/exchange.h"
#include "rt/core/error.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/scratch.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoices {

// The former setting is kept, not assumed, so nested uses restore the right one.
DeletedShown::DeletedShown() : hidden_(rt::db::deletedHidden()) { rt::db::setDeletedHidden(false); }

DeletedShown::~DeletedShown() { rt::db::setDeletedHidden(hidden_); }

// Field numbers start at 1 and array places at 0. The shorter of record and image sets the end.
void putImage(rt::db::WorkArea& lines, const rt::Array& image) {
  for (int n = 1; n <= lines.fieldCount() && n <= static_cast<int>(image.size()); ++n)
    lines.put(n, image[static_cast<std::size_t>(n - 1)]);
}

ScratchTable::ScratchTable(int area, std::string_view prefix, int structureArea) : area_(area) {
  const std::string directory = tables::dataDirectory();
  // The name must be known before the table can be created under it and opened by it.
  name_ = rt::os::createScratchFile(directory, prefix, shell::settingText(shell::var::cSystem), ".dbf");
  file_ = directory + name_ + ".dbf";
  rt::db::createTable(directory + name_, rt::db::area(structureArea).structure());
  rt::db::SelectScope selected(area_);
  tables::DBaufmachen(name_, "", "E");
}

ScratchTable::~ScratchTable() {
  try {
    // The table is closed before its file is erased. An error here is swallowed, since one leaving
    // a destructor would end the program.
    area().close();
  } catch (const rt::Error&) {
  }
  // A file that stays is erased by the next check run.
  if (!kept_) static_cast<void>(rt::os::eraseFile(file_));
}

rt::db::WorkArea& ScratchTable::area() const { return rt::db::area(area_); }

void ScratchTable::fillTo(rt::db::RecNo count) {
  rt::db::SelectScope selected(area_);
  while (area().lastRec() < count) tables::Satzappend();
}

void ScratchTable::append(const rt::Array& image) {
  rt::db::SelectScope selected(area_);
  tables::Satzappend();
  putImage(area(), image);
}

void ScratchTable::wipe() {
  rt::db::SelectScope selected(area_);
  DeletedShown shown;
  rt::db::WorkArea& lines = area();
  // The record after the last one supplies the blank values, in field order.
  const rt::Array blank = exchange::SatzGet(area_, lines.lastRec() + 1);
  for (lines.goTop(); !lines.eof(); lines.skip()) {
    lines.recall();
    putImage(lines, blank);
  }
  lines.commit();
}

}  // namespace invoices
