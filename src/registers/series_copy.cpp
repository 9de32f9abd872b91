/*
 * Lets a register edit the invoice item series in a scratch copy while serie itself stays free for
 * other workstations. The constructor copies serie into files of its own in the data directory and
 * remembers the lines; changed() compares the present lines with those, writeBack() puts the copy
 * in the place of serie and xserie, and the destructor erases the scratch files. writeBack()
 * closes the copy, so changed() has to be asked before it.
 */
#include "registers/internal/series_copy.h"

#include "print/print_state.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "rt/os/file_ops.h"
#include "rt/os/scratch.h"
#include "shell/settings.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;

namespace {

constexpr int kCopyArea = tables::kSeriesCopyArea;

// The lines not deleted, in record order, each as its stored fields.
std::vector<std::string> lines() {
  rt::db::WorkArea& copy = rt::db::area(kCopyArea);
  std::vector<std::string> lines;
  if (!copy.isOpen()) return lines;
  const rt::db::RecNo standing = copy.recNo();
  // Goes by record number, not by index, so the result does not depend on the order in force; the
  // record the copy stood on is restored at the end.
  for (rt::db::RecNo record = 1; record <= copy.lastRec(); ++record) {
    copy.goTo(record);
    if (copy.deleted()) continue;
    std::string line;
    // The bar keeps the end of one field apart from the start of the next.
    for (int field = 1; field <= copy.fieldCount(); ++field) line += print::valueText(copy.get(field)) + "|";
    lines.push_back(std::move(line));
  }
  copy.goTo(standing);
  return lines;
}

}  // namespace

SeriesCopy::SeriesCopy()
    : directory_(tables::dataDirectory()),
      name_(rt::os::createScratchFile(directory_, "se8", shell::settingText(shell::var::cSystem), ".dbf")),
      indexName_(rt::os::createScratchFile(directory_, "se8X", shell::settingText(shell::var::cSystem), ".ntx")),
      orderName_(rt::os::createScratchFile(directory_, "se8Y", shell::settingText(shell::var::cSystem), ".ntx")) {
  const rt::db::SelectScope selected(kCopyArea);
  tables::DBaufmachen("serie", "xserie", "S");
  rt::db::copyTo(rt::db::current(), directory_ + name_);
  // The copy takes over the area in which serie was opened for copying.
  tables::DBaufmachen(name_, "", "E");
  rt::db::current().createIndex(directory_ + indexName_ + ".ntx", "zeile");
  rt::db::current().goTop();
  // Taken before any edit: the state changed() measures against.
  opened_ = lines();
}

bool SeriesCopy::changed() const { return lines() != opened_; }

SeriesCopy::~SeriesCopy() {
  // No error may leave a destructor, so a failed close is swallowed and the files are erased all
  // the same. The close comes first because Windows may refuse to erase an open file.
  try {
    rt::db::area(kCopyArea).close();
  } catch (const rt::Error&) {
  }
  // A file that stays is erased by the next check run.
  for (const std::string& file : {name_ + ".dbf", indexName_ + ".ntx", orderName_ + ".ntx"})
    static_cast<void>(rt::os::eraseFile(directory_ + file));
}

// True once serie is replaced, false when the user gives up after a failure. The copy is closed in
// both cases.
bool SeriesCopy::writeBack(QWidget* owner) {
  const rt::db::SelectScope selected(kCopyArea);
  rt::db::WorkArea& copy = rt::db::current();
  copy.goTop();
  // Removes the deleted lines for good: of 10, 20 and 30 with 10 deleted, 20 becomes record 1 and
  // 30 record 2.
  copy.pack();
  // The new xserie beside the old one.
  copy.createIndex(directory_ + orderName_ + ".ntx", "str(zeile,4,0)");
  copy.close();
  // Table and index go into one replacement, since an old index over a new table would lead to
  // wrong records.
  const std::vector<rt::db::FileReplacement> files{
      {directory_ + name_ + ".dbf", tables::tableName("serie") + ".dbf"},
      {directory_ + orderName_ + ".ntx", tables::indexName("xserie") + ".ntx"}};
  for (;;) {
    {
      // Waits, and asks, while another workstation has the series open.
      const rt::db::SelectScope series(tables::kSeriesArea);
      tables::DBaufmachen("serie", "xserie", "E");
      // The exclusive open only makes sure that nobody else holds the table; it is closed again
      // before its files are replaced.
      rt::db::current().close();
    }
    if (rt::db::replaceFiles(files, "Serie")) return true;
    if (rt::gui::messageBox(owner,
                            "Die Serie konnte nicht gespeichert werden; sie steht unverändert.\n"
                            "Nochmals versuchen?"_cp850,
                            "Serie speichern", rt::gui::Buttons::YesNo, rt::gui::Icon::Warning, std::nullopt,
                            rt::gui::Coming::OnItsOwn) != rt::gui::Answer::Yes)
      return false;
  }
}

}  // namespace registers
