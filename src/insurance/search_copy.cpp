/*
 * Builds the table in which the batch dialog looks up insurance lines: a copy of the most recent
 * ones, with the deceased's name added and three indexes for number, code and name.
 * buildSearchCopy creates the file, fills it, sets the names and indexes last, reporting each
 * stage on the console. It reads the insurance line and case areas, which must be open. File names
 * are kept in one static record that later batches reuse.
 */
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "exchange/exchange.h"
#include "insurance/internal/payment_batch.h"
#include "rt/console/text_console.h"
#include "rt/core/busy.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/value.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"
#include "rt/os/scratch.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::db::RecNo;
using rt::db::WorkArea;

constexpr std::string_view kFolder = "C:\\QIRA\\";
// The most recent insurance lines by record number.
constexpr RecNo kRecent = 1501;

// A line on the console behind the dialogs, under the one before it.
void progress(std::string_view text) {
  rt::console::Console& screen = rt::console::console();
  // Stays on the last row once the console is full.
  const int row = std::min(screen.screen().cursorRow() + 1, rt::console::kLastRow);
  screen.write(row, 0, rt::timeText() + std::string(text));
  rt::busy();
}

void copyRecent(WorkArea& copy) {
  WorkArea& stock = rt::db::area(tables::kInsuranceLineArea);
  const RecNo last = stock.lastRec();
  // With 2000 records the copy starts at 2000 - 1501 + 1 = 500. Deleted ones within the range are
  // skipped and not made up for.
  const RecNo first = last > kRecent ? last - kRecent + 1 : 1;
  // Satzappend takes no area and appends to the selected one, so the copy has to be selected.
  rt::db::SelectScope selected(copy.number());
  for (RecNo record = first; record <= last; ++record) {
    stock.goTo(record);
    if (stock.eof() || stock.deleted()) continue;
    tables::Satzappend();
    // Copied by field number, which fits because the copy was created from the same structure.
    for (int n = 1; n <= stock.fieldCount(); ++n) copy.put(n, stock.get(n));
    rt::busy();
  }
  copy.unlockAll();
}

// The deceased's name in the place of the insurer's second name line.
void putNames(WorkArea& copy) {
  WorkArea& cases = rt::db::area(tables::kCaseArea);
  for (copy.goTop(); !copy.eof(); copy.skip()) {
    const bool found = cases.seek(rt::Value(exchange::caseKey(copy.get("auftrnr").num())), false);
    copy.put("name2", rt::Value(found ? rt::joinedParts(", ", {cases.get("name").text(), cases.get("vorname").text()})
                                      : std::string()));
    rt::busy();
  }
  copy.commit();
}

struct CopyFiles {
  std::filesystem::path place;
  pid_t owner = 0;
  std::string table;
  std::array<std::string, 3> indexes;
};

// Named once for each process and folder: the next batch overwrites them,
// and the start after the process ends removes them.
const CopyFiles& copyFiles() {
  static CopyFiles files;
  const std::filesystem::path place = rt::os::hostPath(std::string(kFolder));
  // The process number is compared too, so a forked child makes its own names instead of writing
  // over its parent's files.
  if (files.owner == ::getpid() && files.place == place) return files;
  const std::string system = shell::settingText(shell::var::cSystem);
  const auto scratch = [&](std::string_view prefix, std::string_view extension) {
    return std::string(kFolder) + rt::os::createScratchFile(kFolder, prefix, system, extension);
  };
  files.table = scratch("vtemp", ".dbf");
  for (std::size_t n = 0; n < files.indexes.size(); ++n)
    files.indexes[n] = scratch("vtemp" + std::to_string(n), ".ntx");
  files.place = place;
  files.owner = ::getpid();
  return files;
}

void index(WorkArea& copy) {
  const std::array<std::string, 3>& indexes = copyFiles().indexes;
  copy.createIndex(indexes[0], "Str(auftrnr,6,0)+bb");
  copy.createIndex(indexes[1], "Upper( verskz )");
  copy.createIndex(indexes[2], "Upper( name2 )");
  copy.clearIndexes();
  // Opened in this order so that setOrder 1, 2 and 3 mean number, code and name.
  for (const std::string& file : indexes) copy.openIndex(file);
  copy.setOrder(1);
}

}  // namespace

const std::string& searchCopy() { return copyFiles().table; }

void buildSearchCopy() {
  progress("  Start: kopiere die letzten hundert Tage:");
  // Has to exist before DBaufmachen opens it; an earlier batch's copy is replaced.
  rt::db::createTable(searchCopy(), rt::db::area(tables::kInsuranceLineArea).structure());
  rt::db::SelectScope selected(tables::kPaymentSearchArea);
  tables::DBaufmachen(searchCopy(), "", "E");
  WorkArea& copy = rt::db::current();
  copyRecent(copy);
  progress("  ...kopiert. Setze die Namen ein:");
  putNames(copy);
  progress("  ...Namen eingesetzt. Indiziere:");
  // Indexed after the names are in, since the third key is built from name2.
  index(copy);
  progress("  ...indiziert und fertig!");
}

// Gives the reason for a failed search by number. The key is sought with its padding and shown
// trimmed.
std::string notInSearchCopy(std::string_view cKEY) {
  const std::string number = rt::trim(cKEY);
  const std::string notIn = "Auftrag " + number + " steht nicht in der Liste: ";
  const rt::Value key{std::string(cKEY)};
  // A line in the full table means the case does have insurance, but outside the copy. Asked
  // before the case table, which would otherwise report no insurance.
  if (rt::db::area(tables::kInsuranceLineArea).seek(key, false)) {
    return notIn + std::string("sie hält nur die "_cp850) + std::to_string(kRecent) +
           " zuletzt angelegten Versicherungszeilen, kopiert beim Start dieser Stapel-Eingabe.\n"
           "Die Zahlung bitte in der Bestattungs-Maske unter \"Vers\" eintragen.";
  }
  if (rt::db::area(tables::kCaseArea).seek(key, false))
    return notIn + "er hat keine Versicherung.\nVersicherungen legt die Bestattungs-Maske unter \"Vers\" an.";
  return notIn + "einen Auftrag " + number + " gibt es nicht.";
}

}  // namespace insurance
