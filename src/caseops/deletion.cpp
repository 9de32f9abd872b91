#include <memory>
#include <string>
#include <vector>

#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/tracking_purge.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;

double caseNumber(const rt::db::WorkArea& area) { return area.get("AUFTRNR").num(); }

// Runs `visit` on each line of the case in a line table, found through its
// case-number order.
template <typename Visit>
void eachLine(int areaNumber, const std::string& key, double nAuf, Visit visit) {
  rt::db::select(areaNumber);
  rt::db::WorkArea& lines = rt::db::current();
  for (lines.seek(rt::Value(key)); !lines.eof() && caseNumber(lines) == nAuf; lines.skip()) visit(lines);
}

}  // namespace

void Loeschen(QWidget* oDlg1, double nAuf) {
  if (rt::db::area(tables::kCaseArea).eof()) return;
  const std::string cAuf = rt::expr::str(rt::Number{nAuf}, 6, 0);
  const rt::gui::Answer answer = rt::gui::messageBox(
      oDlg1, "ohne Vers + Rechn.: <NEIN>", "Gesamt-Auftrag " + cAuf + std::string(" löschen?:<JA>"_cp850),
      rt::gui::Buttons::YesNoCancel, rt::gui::Icon::Warning, rt::gui::Answer::Cancel);
  if (answer == rt::gui::Answer::Cancel) return;
  const bool withLines = answer == rt::gui::Answer::Yes;
  const bool preNeed = caseform::isPreNeed();
  const std::vector<int> lineAreas =
      withLines ? std::vector<int>{tables::kInsuranceLineArea, tables::kOrderLineArea} : std::vector<int>{};

  // Nothing is deleted before the case, its lines and every tracking table
  // are held, so that another station's hold or a No to a question leaves the
  // case whole.
  rt::db::select(tables::kCaseArea);
  dialogs::Satzsp(oDlg1);
  for (int area : lineAreas) eachLine(area, cAuf, nAuf, [](rt::db::WorkArea&) { tables::Satzsperren(); });
  // Cases and contracts share their numbers in tvv and tauftr: a contract
  // takes its own triples only.
  std::vector<std::unique_ptr<tables::TrackingPurge>> purges;
  std::vector<std::string_view> tracking{preNeed ? "tvbest" : "tbest"};
  if (withLines && !preNeed) tracking.insert(tracking.end(), {"tvv", "tauftr"});
  for (std::string_view table : tracking) purges.push_back(std::make_unique<tables::TrackingPurge>(table));

  for (int area : lineAreas)
    eachLine(area, cAuf, nAuf, [](rt::db::WorkArea& line) {
      tables::Satzdelete();
      line.unlock(line.recNo());
    });
  rt::db::select(tables::kCaseArea);
  tables::Satzdelete();
  for (const auto& purge : purges) purge->purge([nAuf](const rt::db::WorkArea& after) { return caseNumber(after) == nAuf; });
  purges.clear();
  rt::db::select(tables::kCaseArea);
  rt::db::current().skip(0);
}

}  // namespace caseops
