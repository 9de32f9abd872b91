/*
 * Deletes a case together with its lines unless one of them is already booked. The check comes
 * first and changes nothing, so a refusal leaves the tables as they were.
 */
#include "caseops/caseops.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

bool booked(double number) {
  bool found = false;
  // The walk visits all lines of the number, so a hit must survive the lines after it: one "G"
  // among many is enough.
  caseops::eachLineOf(tables::kOrderLineArea, number,
                      [&](rt::db::WorkArea& line) { found = found || line.get("gebucht").text().starts_with("G"); });
  return found;
}

void refuse() {
  rt::console::console().clear();
  Sage(5, 5, "Der Auftrag kann  n i c h t  gelöscht werden ,"_cp850);
  Sage(6, 5, "Rechnung schon gebucht !!!");
  rt::console::pause(rt::console::console(), "     Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
  rt::db::select(tables::kCaseArea);
}

}  // namespace

void deleteCase() {
  const double number = numberIn(key());
  if (booked(number)) return refuse();
  rt::db::select(tables::kCaseArea);
  // The lock names no table and works on the selected area, hence the select before it. Without
  // the lock nothing is deleted.
  if (!tables::Satzsperren()) return;
  // A "unr" such as "9.1" marks a contract, "1.1" a case.
  caseops::deleteHeldCase(number, true, print::textValue(var::unr, "").starts_with("9"), [] {
    // Its lines are gone from the tables already: other stations must not
    // find the case itself until this frame is left.
    rt::db::area(tables::kCaseArea).commit();
    Sage(24, 0, ">>Jetzt wird dieser Fall in den Abgleich-Dateien gelöscht.<<"_cp850);
  });
}

}  // namespace screens
