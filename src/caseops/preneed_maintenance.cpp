#include "caseops/caseops.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/routine_calls.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

void VPRBEST() {
  rt::Memvars& values = rt::memvars();
  values.set("schdat", "1111110");
  tables::VDATEI();
  rt::db::select(tables::kCaseArea);
  // The leading 9 of the screen number tells the case screens that they work on contracts.
  values.set("unr", "9.1  ");
  values.set("ueb", "Vorvertr.-Bestattungs-Daten");
  values.set("lg", 6);
  values.set("ftextnda", "Auftrags-Nr nicht vorhanden !!!");
  values.set("ftextda", "Auftrags-Nr bereits vorhanden !!!");
  values.set("prog1", "upbest1");
  values.set("prog2", "upbest2");
  values.set("prog3", "upbest3");
  shell::callChosen("VSTAMM");
}

}  // namespace caseops
