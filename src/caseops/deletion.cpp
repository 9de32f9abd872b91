#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;

double caseNumber(const rt::db::WorkArea& area) { return area.get("AUFTRNR").num(); }

// The lines of the case in a line table, found through its case-number order.
void deleteLines(int areaNumber, const std::string& key, double nAuf) {
  rt::db::select(areaNumber);
  rt::db::WorkArea& lines = rt::db::current();
  for (lines.seek(rt::Value(key)); !lines.eof() && caseNumber(lines) == nAuf; lines.skip()) {
    tables::Satzdelete();
    lines.unlock(lines.recNo());
  }
}

// Every record of the case in a tracking table, which is packed at once.
void deleteTracking(std::string_view table, double nAuf) {
  tables::DBaufmachen(table, "", "E");
  rt::db::WorkArea& tracking = rt::db::current();
  for (tracking.goTop(); !tracking.eof(); tracking.skip())
    if (caseNumber(tracking) == nAuf) tables::Satzdelete();
  tracking.pack();
}

}  // namespace

void Loeschen(QWidget* oDlg1, double nAuf) {
  if (rt::db::area(tables::kCaseArea).eof()) return;
  const std::string cAuf = rt::expr::str(rt::Number{nAuf}, 6, 0);
  const rt::gui::Answer answer = rt::gui::messageBox(
      oDlg1, "ohne Vers + Rechn.: <NEIN>", "Gesamt-Auftrag " + cAuf + std::string(" löschen?:<JA>"_cp850),
      rt::gui::Buttons::YesNoCancel, rt::gui::Icon::Warning, rt::gui::Answer::Cancel);
  if (answer == rt::gui::Answer::Cancel) return;
  // Another station's hold on the case must not leave it without its lines.
  rt::db::select(tables::kCaseArea);
  dialogs::Satzsp(oDlg1);
  const bool preNeed = caseform::isPreNeed();
  if (answer == rt::gui::Answer::Yes) {
    deleteLines(tables::kInsuranceLineArea, cAuf, nAuf);
    deleteLines(tables::kOrderLineArea, cAuf, nAuf);
  }
  rt::db::select(tables::kTrackingArea);
  if (answer == rt::gui::Answer::Yes && !preNeed) {
    deleteTracking("tvv", nAuf);
    deleteTracking("tauftr", nAuf);
  }
  deleteTracking(preNeed ? "tvbest" : "tbest", nAuf);
  rt::db::current().close();
  rt::db::select(tables::kCaseArea);
  tables::Satzdelete();
  rt::db::current().skip(0);
}

}  // namespace caseops
