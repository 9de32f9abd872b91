/*
 * Moves whole records between work areas and memory images, and works out what changed between two
 * images. SatzGet reads a record field by field. SatzDiff reduces a before and an after image to
 * the changed values plus the key entries, and FeldPut writes such a partial image back, while
 * SatzPut writes every field it covers. The number of the work area, not the table open in it,
 * decides whether a record is stamped and which trailing fields are held back.
 */
#include "exchange/record_image.h"

#include "exchange/station.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/work_areas.h"

namespace exchange {

namespace {

using tables::kChangeLogArea;
using tables::kErrorLogArea;
using tables::kTrackingArea;

constexpr int kTrackingFields = 4;

// The exchange runs hold the client's and the server's tracking table in the
// areas 1 and 3 and the tracked tables in 2 and 4; ordinary work never points
// these routines at the case set there.
bool exchangeTrackingArea(int area) { return area == 1 || area == 3; }
bool exchangeTrackedArea(int area) { return area == 2 || area == 4; }
bool stampingArea(int area) { return exchangeTrackingArea(area) || area == kTrackingArea || area == kChangeLogArea; }

// Reads an image as if it went on with nil entries without end, so an image shorter than its table
// is no special case. Position 0 wraps to a huge index and gives nil too.
const rt::Value& entry(const RecordImage& image, int position) {
  static const rt::Value none;
  const auto index = static_cast<std::size_t>(position - 1);
  return index < image.size() ? image[index] : none;
}

// Grows the image with nil entries up to the position asked for; positions start at 1.
rt::Value& entryOf(RecordImage& image, int position) {
  const auto index = static_cast<std::size_t>(position - 1);
  if (image.size() <= index) image.resize(index + 1);
  return image[index];
}

void writeBlank(rt::db::WorkArea& area, int position) {
  switch (area.field(position).type) {
    case 'C': area.put(position, rt::Value(std::string())); break;
    case 'N': area.put(position, rt::Value(0)); break;
    case 'D': area.put(position, rt::Value(rt::Date())); break;
    default: break;  // logical and memo fields keep what they hold
  }
}

void keepKey(Difference& difference, RecordImage& before, const RecordImage& after, int position) {
  entryOf(difference.image, position) = entry(after, position);
  entryOf(before, position) = entry(after, position);
}

}  // namespace

std::string caseKey(double number) { return rt::expr::str(rt::Number{number}, 6); }

std::string contractKey(double number) { return rt::expr::strZero(rt::Number{number}, 6); }

double slotNumber(const rt::Value& bb) { return rt::expr::val(bb.isText() ? bb.text() : std::string()).value; }

LinePlace linePlace(const rt::Value& kennz, const rt::Value& zeile) {
  return {rt::expr::val(zeile.isText() ? zeile.text() : std::string()).value, kennz.isText() ? kennz.text() : ""};
}

RecordImage SatzGet(int nArea, rt::db::RecNo nRec) {
  rt::db::WorkArea& area = rt::db::area(nArea);
  area.goTo(nRec);
  RecordImage image;
  image.reserve(static_cast<std::size_t>(area.fieldCount()));
  for (int n = 1; n <= area.fieldCount(); ++n) image.push_back(area.get(n));
  return image;
}

// The error log area counts here although stampingArea leaves it out: SatzPut there neither stamps
// the four trailing fields nor takes them from the image, so they keep their contents.
int trackingFieldsIn(int nArea) { return stampingArea(nArea) || nArea == kErrorLogArea ? kTrackingFields : 0; }

void SatzPut(int nArea, rt::db::RecNo nRec, const RecordImage& aData, char cTTF, int nNamen) {
  rt::db::WorkArea& area = rt::db::area(nArea);
  area.goTo(nRec);
  if (stampingArea(nArea)) stamp(area, cTTF);
  // With 30 fields in a stamped area and nNamen 3, the last field written is 30 - 4 - 3 = 23,
  // which leaves the fresh stamp untouched.
  const int last = area.fieldCount() - trackingFieldsIn(nArea) - nNamen;
  for (int n = 1; n <= last; ++n) {
    const rt::Value& value = entry(aData, n);
    if (value.isNil())
      writeBlank(area, n);
    else
      area.put(n, value);
  }
}

Difference SatzDiff(int nArea, RecordImage& aData1, const RecordImage& aData2, std::string_view cDatei, int n4) {
  // The count comes from the selected area, while nArea only helps to choose the keys; Trckng
  // therefore selects nArea before it calls.
  const int fields = rt::db::current().fieldCount();
  Difference difference{RecordImage(static_cast<std::size_t>(fields)), 0};
  for (int n = 1; n <= fields - n4; ++n) {
    if (rt::valuesEqual(entry(aData1, n), entry(aData2, n), true)) continue;
    entryOf(difference.image, n) = entry(aData2, n);
    // Positions rise, so the last assignment is the highest changed field. Trckng records nothing
    // below 2, which leaves out a save that changed field 1 alone.
    difference.nDiff = n;
  }
  // Keys are copied only after the comparison. Copied earlier, they would make the before image
  // equal there, and a changed slot number could no longer give nDiff 23.
  keepKey(difference, aData1, aData2, 1);
  const std::string table = rt::upper(cDatei);
  // The area is asked before the table name, so area 2 keeps field 23 even when cDatei is "AUFTR".
  if (nArea == tables::kInsuranceLineArea || table == "2" || table == "VV")
    keepKey(difference, aData1, aData2, kSlotField);
  else if ((nArea == tables::kOrderLineArea && table == "TT") || table == "AUFTR")
    keepKey(difference, aData1, aData2, kSectionField);
  return difference;
}

void FeldPut(int nArea, rt::db::RecNo nRec, const RecordImage& aData) {
  const bool tracking = exchangeTrackingArea(nArea);
  if (!tracking && !exchangeTrackedArea(nArea)) return;
  rt::db::WorkArea& area = rt::db::area(nArea);
  area.goTo(nRec);
  // A triple received from the office side stays as it came.
  const char own = tracking ? ownFlag(area.get("TTFLAG").text()) : ' ';
  if (own >= '2' && own <= '9') return;
  const int last = area.fieldCount() - trackingFieldsIn(nArea);
  for (int n = 1; n <= last; ++n)
    if (!entry(aData, n).isNil()) area.put(n, entry(aData, n));
  // The stamp's fields lie beyond `last` in the areas 1 and 3, so the loop above cannot have
  // filled them from the image.
  if (tracking) stamp(area, '1');
}

}  // namespace exchange
