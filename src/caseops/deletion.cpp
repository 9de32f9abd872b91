#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/tracking_purge.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;

double caseNumber(const rt::db::WorkArea& area) { return area.get("AUFTRNR").num(); }

}  // namespace

void eachLineOf(int areaNumber, double number, const std::function<void(rt::db::WorkArea&)>& visit) {
  rt::db::select(areaNumber);
  rt::db::WorkArea& lines = rt::db::current();
  for (lines.seek(rt::Value(rt::expr::str(rt::Number{number}, 6, 0))); !lines.eof() && caseNumber(lines) == number;
       lines.skip())
    visit(lines);
}

bool deleteHeldCase(double number, bool withLines, bool preNeed, const std::function<void()>& beforePurge,
                    const tables::Tell& tell) {
  const std::vector<int> lineAreas =
      withLines ? std::vector<int>{tables::kInsuranceLineArea, tables::kOrderLineArea} : std::vector<int>{};
  // Nothing is deleted before the lines and every tracking table are held
  // too, so that another station's hold or a No to a question leaves the
  // case whole. A line another station deleted meanwhile is gone already.
  for (int area : lineAreas)
    eachLineOf(area, number, [](rt::db::WorkArea&) { static_cast<void>(tables::Satzsperren()); });
  // Cases and contracts share their numbers in tvv and tauftr: a contract
  // takes its own triples only.
  std::vector<std::unique_ptr<tables::TrackingPurge>> purges;
  std::vector<std::string_view> tracking{preNeed ? "tvbest" : "tbest"};
  if (withLines && !preNeed) tracking.insert(tracking.end(), {"tvv", "tauftr"});
  for (std::string_view table : tracking) purges.push_back(std::make_unique<tables::TrackingPurge>(table));

  const std::string what = std::string(preNeed ? "Löschen von Vorvertrag " : "Löschen von Auftrag ") +
                           rt::trim(rt::formatNumber(number, 6, 0));
  const bool deleted = tables::storeWhole(
      rt::utf8ToCp850(what),
      [&] {
        for (int area : lineAreas)
          eachLineOf(area, number, [](rt::db::WorkArea& line) {
            tables::Satzdelete();
            line.unlock(line.recNo());
          });
        rt::db::select(tables::kCaseArea);
        tables::Satzdelete();
        if (beforePurge) beforePurge();
        for (const auto& purge : purges)
          purge->purge([number](const rt::db::WorkArea& after) { return caseNumber(after) == number; });
        return true;
      },
      tell);
  // A pack cannot be taken back: done once the store is whole.
  if (deleted)
    for (const auto& purge : purges) purge->pack();
  purges.clear();
  rt::db::select(tables::kCaseArea);
  // A deleted case is nobody's to write: no station is kept waiting for its lock.
  rt::db::current().unlock(rt::db::current().recNo());
  return deleted;
}

void Loeschen(QWidget* oDlg1, double nAuf) {
  if (rt::db::area(tables::kCaseArea).eof()) return;
  const std::string cAuf = rt::expr::str(rt::Number{nAuf}, 6, 0);
  const rt::gui::Answer answer = rt::gui::messageBox(
      oDlg1, "ohne Vers + Rechn.: <NEIN>", "Gesamt-Auftrag " + cAuf + std::string(" löschen?:<JA>"_cp850),
      rt::gui::Buttons::YesNoCancel, rt::gui::Icon::Warning, rt::gui::Answer::Cancel);
  if (answer == rt::gui::Answer::Cancel) return;
  rt::db::select(tables::kCaseArea);
  if (!dialogs::Satzsp(oDlg1)) return;
  static_cast<void>(
      deleteHeldCase(nAuf, answer == rt::gui::Answer::Yes, tables::isPreNeed(), {}, dialogs::tellStoreOver(oDlg1)));
  rt::db::current().skip(0);
}

}  // namespace caseops
