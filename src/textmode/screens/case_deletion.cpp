#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/tracking_purge.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

bool ofCase(const rt::db::WorkArea& area, double number) { return area.get("auftrnr").num() == number; }

// Runs `visit` on each line of the case in a line table, found by its
// case-number order, which writes the number right-aligned in any table set.
template <typename Visit>
void eachLine(int areaNumber, double number, Visit visit) {
  rt::db::select(areaNumber);
  rt::db::WorkArea& lines = rt::db::current();
  for (lines.seek(rt::Value(exchange::caseKey(number))); !lines.eof() && ofCase(lines, number); lines.skip()) visit(lines);
}

bool booked(double number) {
  bool found = false;
  eachLine(tables::kOrderLineArea, number, [&](rt::db::WorkArea& line) { found = found || line.get("gebucht").text().starts_with("G"); });
  return found;
}

void refuse() {
  rt::console::console().clear();
  Sage(5, 5, "Der Auftrag kann  n i c h t  gelöscht werden ,"_cp850);
  Sage(6, 5, "Rechnung schon gebucht !!!");
  rt::console::pause(rt::console::console(), "     Weiter mit ENTER ...");
  rt::db::select(tables::kCaseArea);
}

}  // namespace

void deleteCase() {
  const double number = numberIn(key());
  if (booked(number)) return refuse();
  // Nothing is deleted before every record is held and every tracking table
  // is taken, so that a No to a question leaves the case whole.
  rt::db::select(tables::kCaseArea);
  tables::Satzsperren();
  for (int area : {tables::kOrderLineArea, tables::kInsuranceLineArea})
    eachLine(area, number, [](rt::db::WorkArea&) { tables::Satzsperren(); });
  // Cases and contracts share their numbers in tauftr and tvv: a contract
  // takes its own triples only.
  std::vector<std::unique_ptr<tables::TrackingPurge>> purges;
  const bool preNeed = print::textValue(var::unr, "").starts_with("9");
  for (std::string_view table : preNeed ? std::vector<std::string_view>{"tvbest"}
                                        : std::vector<std::string_view>{"tauftr", "tvv", "tbest"})
    purges.push_back(std::make_unique<tables::TrackingPurge>(table));

  for (int area : {tables::kOrderLineArea, tables::kInsuranceLineArea})
    eachLine(area, number, [](rt::db::WorkArea&) { tables::Satzdelete(); });
  rt::db::select(tables::kCaseArea);
  tables::Satzdelete();
  Sage(24, 0, ">>Jetzt wird dieser Fall in den Abgleich-Dateien gelöscht.<<"_cp850);
  for (const auto& purge : purges) purge->purge([number](const rt::db::WorkArea& after) { return ofCase(after, number); });
  purges.clear();
  rt::db::select(tables::kCaseArea);
}

}  // namespace screens
