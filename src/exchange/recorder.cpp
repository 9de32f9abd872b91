#include "exchange/recorder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "exchange/repair.h"
#include "exchange/tracking_table.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace exchange {

using namespace rt::literals;

namespace {

using rt::db::RecNo;
using tables::kTrackingArea;

// Whether the triple at the tracking table's current record is of the record
// whose after image is given.
using SameRecord = std::function<bool(const rt::db::WorkArea& triple, const RecordImage& after)>;

struct Tracked {
  std::string_view table;
  SameRecord sameRecord;  // none: every save gets a triple of its own
};

bool sameKey(const rt::db::WorkArea& triple, const RecordImage& after) {
  return rt::valuesEqual(triple.get(1), after.front(), true);
}

bool sameLine(const rt::db::WorkArea& triple, const RecordImage& after) {
  return sameKey(triple, after) && slotNumber(triple.get(kSlotField)) == slotNumber(after[kSlotField - 1]);
}

Tracked trackedBy(int nArea, std::string_view cV) {
  switch (nArea) {
    case tables::kCaseArea: return {cV == "V" ? "tvbest" : "tbest", sameKey};
    case tables::kInsuranceLineArea: return {"tvv", sameLine};
    case tables::kOrderLineArea: return {"tauftr", {}};
    case tables::kAddressArea: return {"tvers", sameKey};
    default: throw rt::Error(rt::Error::Kind::Argument, "Trckng", "Arbeitsbereich " + std::to_string(nArea));
  }
}

// A key was there before and is another now. A new record comes with a case
// number of 0 or a blank address code.
bool keyChanged(const RecordImage& before, const RecordImage& after) {
  const rt::Value& key = before.empty() ? rt::Value() : before.front();
  const bool set = key.isNumber() ? key.num() > 0 : key.isText() && !rt::trim(key.text()).empty();
  return set && !rt::valuesEqual(key, after.front(), true);
}

void record(TrackingTable& table, const Tracked& tracked, int nArea, const Triple& triple) {
  rt::db::SelectScope tracking(kTrackingArea);
  table.log(triple);
  std::optional<RecNo> pending;
  if (tracked.sameRecord)
    pending = table.find([&](const rt::db::WorkArea& first) {
      return tracked.sameRecord(first, triple.after) && recordedHere(first.get("TTFLAG").text());
    });
  if (!pending) {
    table.append(triple);
    return;
  }
  table.merge(*pending, triple, std::to_string(nArea));
}

}  // namespace

bool Trckng(int nArea, RecNo nRec, RecordImage& aData1, std::string_view cV) {
  // Outside a store a station cut off after the save keeps its change from
  // the other sites for good.
  if (!rt::db::storeRunning())
    throw rt::Error(rt::Error::Kind::Internal, "Trckng", std::string("Änderung außerhalb einer Speicherung"_cp850));
  const Tracked tracked = trackedBy(nArea, cV);
  RecordImage after = SatzGet(nArea, nRec);
  const int remembered = rt::db::selected();
  TrackingTable table(tracked.table);
  const int incomplete = static_cast<int>(table.records() % 3);
  if (incomplete != 0 || keyChanged(aData1, after)) {
    Repair repair = TTFehler(aData1, after, nArea, incomplete);
    table.report(repair.corrected
                     ? "Fehler bei der Datenzusammenstellung! Rufen Sie SOFORT den Programmierer an!"
                     : "Unkorrigierbarer Fehler bei der Datenzusammenstellung! Rufen Sie SOFORT den Programmierer an!");
    if (!repair.warning.empty()) table.report(repair.warning);
    if (!repair.corrected) {
      table.close();
      rt::db::select(nArea);
      return false;
    }
  }
  rt::db::select(nArea);
  const Difference difference = SatzDiff(nArea, aData1, after, "TT", 0);
  if (difference.nDiff >= 2) record(table, tracked, nArea, {aData1, after, difference.image});
  table.close();
  rt::db::select(remembered);
  return true;
}

}  // namespace exchange
