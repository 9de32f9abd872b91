#include <optional>
#include <vector>

#include "insurance/insurance.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using rt::db::RecNo;
using rt::db::WorkArea;

// The first record of the line's last triple among the case's records in
// tvv, in record order: from the case's last triple back, one triple at a time.
std::optional<RecNo> lastTriple(WorkArea& tracking, double number, double slot) {
  std::vector<RecNo> records;
  for (tracking.goTop(); !tracking.eof(); tracking.skip())
    if (tracking.get("auftrnr").num() == number) records.push_back(tracking.recNo());
  for (long k = static_cast<long>(records.size()) - 3; k >= 0; k -= 3) {
    tracking.goTo(records[static_cast<std::size_t>(k)]);
    if (exchange::slotNumber(tracking.get(exchange::kSlotField)) == slot) return tracking.recNo();
  }
  return std::nullopt;
}

}  // namespace

void recordLine(exchange::TrackingTable& tvv, const exchange::Triple& triple) {
  rt::db::SelectScope selected(tables::kTrackingArea);
  WorkArea& tracking = tvv.area();
  const double number = triple.after.front().num();
  const std::optional<RecNo> last =
      lastTriple(tracking, number, exchange::slotNumber(triple.after[exchange::kSlotField - 1]));
  if (!last || !exchange::notCarriedOn(tracking.get("TTFLAG").text())) {
    tvv.append(triple);
    return;
  }
  // The triple keeps the state before its first change not yet sent.
  exchange::RecordImage before = exchange::SatzGet(tables::kTrackingArea, *last);
  const exchange::Difference difference = exchange::SatzDiff(tables::kTrackingArea, before, triple.after, "2", 4);
  tvv.rewrite(*last, {before, triple.after, difference.image});
}

}  // namespace insurance
