/*
 * Lists the contracts page by page on the screen or the printer. `VDRBEST` asks for the output
 * once and then hands the whole run, from starting the printer to the last page, to
 * `printRetrying`, which may run it again. Each run opens the tables itself and walks the case
 * area in its current order. Every way out passes through `endAction`.
 */
#include <optional>
#include <string>

#include "caseops/caseops.h"
#include "print/list_line.h"
#include "print/list_report.h"
#include "print/print_state.h"
#include "rt/console/progress.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using print::Sage;

// The title has 11 characters, one byte each in code page 850, and `titleRule` matches that
// length.
const print::PageHead& pageHead() {
  static const print::PageHead head{.title = std::string("Vorverträge"_cp850),
                                    .titleRule = 11,
                                    .heads = {{5, 1, "Name"}, {5, 43, "Best-Dat"}, {5, 54, "Auftr-Nr"}},
                                    .ruleLength = 64};
  return head;
}

// The columns are those of the heads in `pageHead`: 1, 43 and 54. The number is zero-filled to six
// places, so 4711 prints as 004711.
void contractLine(int row, const rt::db::WorkArea& contracts) {
  static_cast<void>(print::ListLine()
                        .text(1, rt::joinedParts(" ", {contracts.get("VORNAME").text(), contracts.get("NAME").text()}))
                        .fixed(43, contracts.get("BEERD_DAT"))
                        .text(54, rt::expr::strZero(contracts.get("AUFTRNR").numberWithFormat(), 6, 0))
                        .write(row));
}

}  // namespace

void VDRBEST() {
  print::ListPages asked("9.2  ", "Übersicht der Vorverträge"_cp850);
  if (!asked.chooseOutput()) return shell::endAction();
  // Printed again, the list starts anew from its first page.
  static_cast<void>(print::printRetrying([&asked] {
    // The run counts rows and pages in this copy, so `asked` keeps the chosen output and its fresh
    // counters for another try.
    print::ListPages pages = asked;
    if (!pages.startPrinter()) return;
    rt::memvars().set("schdat", "1000000");
    tables::VDATEI();
    rt::db::WorkArea& contracts = rt::db::area(tables::kCaseArea);
    // On the screen the listed lines show that the run goes on.
    std::optional<rt::console::Progress> progress;
    if (!pages.onScreen()) progress.emplace(contracts.lastRec());
    for (contracts.goTop(); !contracts.eof(); contracts.skip()) {
      if (progress) progress->step();
      // Comes after the progress step because `lastRec` counts deleted records too; otherwise the
      // progress would never reach its total.
      if (contracts.deleted()) continue;
      // The head is written only when a contract needs a page, so a list without contracts prints
      // none. A false `newPage` means the user left at the page wait, and the run stops without
      // `end`.
      if (pages.full() && !pages.newPage(pageHead())) return;
      contractLine(++pages.zei, contracts);
    }
    pages.end();
  }));
  shell::endAction();
}

}  // namespace caseops
