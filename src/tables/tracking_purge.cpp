/*
 * Holds one tracking table exclusively, marks its triples deleted by their middle record and packs
 * it on request. Area 0 stands for a missing table and turns every step into nothing.
 */
#include "tables/tracking_purge.h"

#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "tables/opener.h"

namespace tables {

using rt::db::RecNo;

TrackingPurge::TrackingPurge(std::string_view name) {
  if (!rt::os::fileExists(tables::tableName(name) + ".dbf")) return;
  const int area = rt::db::freeArea();
  // The caller's selected area comes back when the constructor ends.
  rt::db::SelectScope selected(area);
  tables::DBaufmachen(name, "", "E");
  area_ = area;
}

TrackingPurge::~TrackingPurge() {
  if (area_ == 0) return;
  try {
    rt::db::area(area_).close();
  } catch (const rt::Error&) {
  }
}

void TrackingPurge::purge(const std::function<bool(const rt::db::WorkArea& after)>& test) {
  if (area_ == 0) return;
  rt::db::WorkArea& table = rt::db::area(area_);
  // Whole division drops an incomplete end: 17 records make 5 triples, the last beginning at 13.
  const RecNo triples = table.lastRec() / 3;
  for (RecNo first = 1; first < 3 * triples; first += 3) {
    table.goTo(first + 1);
    if (!test(table)) continue;
    for (RecNo record = first; record < first + 3; ++record) {
      table.goTo(record);
      table.deleteRecord();
    }
  }
}

void TrackingPurge::pack() {
  if (area_ != 0) rt::db::area(area_).pack();
}

}  // namespace tables
