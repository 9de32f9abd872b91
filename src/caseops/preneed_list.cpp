#include <string>

#include "caseops/caseops.h"
#include "print/list_report.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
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

void pageHead(int page) {
  Sage(1, 1, rt::today());
  Sage(1, 56, "Seite " + rt::expr::str(rt::Number{static_cast<double>(page)}, 3, 0));
  Sage(2, 20, std::string("Vorverträge"_cp850));
  Sage(3, 20, "===========");
  Sage(5, 1, "Name");
  Sage(5, 43, "Best-Dat");
  Sage(5, 53, "Auftr-Nr");
  Sage(6, 1, std::string(64, '-'));
}

void contractLine(int row, const rt::db::WorkArea& contracts) {
  Sage(row, 1, rt::trimRight(contracts.get("VORNAME").text()) + " " + contracts.get("NAME").text());
  Sage(row, 43, contracts.get("BEERD_DAT"));
  Sage(row, 53, rt::expr::strZero(contracts.get("AUFTRNR").numberWithFormat(), 6, 0));
}

// The wait between screen pages; false when the user goes back with F10.
bool nextScreenPage() {
  rt::console::Console& console = rt::console::console();
  console.write(console.screen().cursorRow() + 1, 0, " Weiter mit ENTER ... / F10 = zurück zur Übersicht"_cp850);
  if (console.readKey() != '!') return true;
  // The blanks F10 types after its "!" belong to no one.
  console.keyboard().clear();
  return false;
}

}  // namespace

void VDRBEST() {
  rt::Memvars& values = rt::memvars();
  values.set("funk", " ");
  values.set("unr", "9.2  ");
  values.set("ueb", std::string("Übersicht der Vorverträge"_cp850));
  print::UEBDR();
  if (values.text("funk").starts_with("!") || !print::SCPR()) return shell::endAction();
  const bool screen = values.text("funk") == "1";
  const int lastRow = static_cast<int>(print::numberValue("max", 19));
  values.set("schdat", "1000000");
  tables::VDATEI();
  rt::db::WorkArea& contracts = rt::db::area(tables::kCaseArea);
  int row = 65;
  int page = 1;
  for (contracts.goTop(); !contracts.eof(); contracts.skip()) {
    if (contracts.deleted()) continue;
    if (row > lastRow) {
      if (page > 1) {
        if (screen && !nextScreenPage()) return shell::endAction();
        // A page printer does not start a sheet of its own at the top row.
        if (!screen) print::NeueSeite();
      }
      rt::console::console().clear();
      pageHead(page++);
      row = 6;
    }
    contractLine(++row, contracts);
  }
  print::LENDE();
  shell::endAction();
}

}  // namespace caseops
