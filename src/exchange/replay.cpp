/*
 * Building blocks for carrying tracked changes from one table to another. A change travels as a
 * Triple, stored as three consecutive records in the order before, after, difference and addressed
 * by the number of the first. The functions read, rewrite, append or merge such triples and find
 * the records of a case that they apply to. Several of them move the record pointer of the area
 * they work on, so callers must not rely on its position afterwards.
 */
#include "exchange/replay.h"

#include "exchange/station.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using rt::db::RecNo;

// Field constants count from 1 and image elements from 0, hence the subtraction.
LinePlace placeOf(const RecordImage& after) { return linePlace(after[kKindField - 1], after[kLineField - 1]); }

// The visible records of case `number` in the case-number order of `area`.
std::vector<RecNo> caseRecords(int area, double number) {
  rt::db::WorkArea& table = rt::db::area(area);
  std::vector<RecNo> records;
  // Needs the case-number order to be active. If the case is absent, the seek ends at the end of
  // the table or on another number, and the list stays empty.
  for (table.seek(rt::Value(caseKey(number)), false); !table.eof() && table.get(1).num() == number; table.skip())
    records.push_back(table.recNo());
  return records;
}

}  // namespace

Triple readTriple(int area, RecNo first) {
  return {SatzGet(area, first), SatzGet(area, first + 1), SatzGet(area, first + 2)};
}

void recomputeDifference(Triple& triple, std::string_view cDatei, int area) {
  rt::db::SelectScope tracking(area);
  // SatzDiff gets the triple's own images and may correct the key in the before image as well.
  triple.difference = SatzDiff(area, triple.before, triple.after, cDatei, trackingFieldsIn(area)).image;
}

rt::Value laptopKey(RecNo first) {
  rt::db::WorkArea& table = rt::db::area(kClientTracking);
  table.goTo(first);
  return table.get(1);
}

char ownFlagOf(int area, RecNo record) {
  rt::db::WorkArea& table = rt::db::area(area);
  table.goTo(record);
  return ownFlag(table.get("TTFLAG").text());
}

void rewriteTriple(int area, RecNo first, const Triple& triple, char flag) {
  // Written from last to first, so the first record, whose flag the search in mergeOrAppend reads,
  // changes last.
  SatzPut(area, first + 2, triple.difference, flag);
  SatzPut(area, first + 1, triple.after, flag);
  SatzPut(area, first, triple.before, flag);
}

void appendTriple(int area, const Triple& triple, char flag) {
  rt::db::SelectScope selected(area);
  for (const RecordImage* image : {&triple.before, &triple.after, &triple.difference}) {
    // Appends to the selected area and moves to the new record, so the number has to be read
    // afresh for each image.
    tables::Satzappend();
    SatzPut(area, rt::db::current().recNo(), *image, flag);
  }
}

void appendRecord(int area, const RecordImage& after) {
  rt::db::SelectScope selected(area);
  tables::Satzappend();
  SatzPut(area, rt::db::current().recNo(), after, ' ');
}

void mergeOrAppend(const Triple& triple, const std::function<bool(const rt::db::WorkArea&)>& sameRecord) {
  rt::db::WorkArea& copies = rt::db::area(kServerTracking);
  // A triple that some station has already received is closed; changing it would not reach that
  // station again.
  const std::optional<RecNo> pending = findTriple(copies, [&](const rt::db::WorkArea& first) {
    return sameRecord(first) && !receivedAnywhere(first.get("TTFLAG").text());
  });
  if (!pending) {
    appendTriple(kServerTracking, triple, '1');
    return;
  }
  copies.goTo(*pending);
  copies.put("TTFLAG", withOwnFlag(copies.get("TTFLAG").text(), '1'));
  // The before image keeps the oldest state, while the difference goes into both the after and the
  // difference record.
  FeldPut(kServerTracking, *pending + 1, triple.difference);
  FeldPut(kServerTracking, *pending + 2, triple.difference);
}

// Needs images with at least one field, since front() on an empty one is undefined.
void setKey(Triple& triple, const rt::Value& key) {
  for (RecordImage* image : {&triple.before, &triple.after, &triple.difference}) image->front() = key;
}

std::vector<RecNo> orderLineBlock(int area, RecNo first, const std::function<double(RecNo first)>& caseOf) {
  rt::db::WorkArea& table = rt::db::area(area);
  const double number = caseOf(first);
  const RecordImage head = SatzGet(area, first + 1);
  const rt::Value section = head[kSectionField - 1];
  LinePlace place = placeOf(head);
  std::vector<RecNo> block = {first};
  // Steps by whole triples: from first 10 it tries 13, then 16, and stops if the table ends at 17,
  // because 16 + 2 lies beyond it.
  for (RecNo next = first + 3; next + 2 <= table.lastRec(); next += 3) {
    table.goTo(next);
    if (table.deleted() || caseOf(next) != number) break;
    const RecordImage after = SatzGet(area, next + 1);
    // The place must rise strictly, so a repeated or lower line place starts another block even
    // within the same case and section.
    if (!rt::valuesEqual(after[kSectionField - 1], section, true) || !(placeOf(after) > place)) break;
    block.push_back(next);
    place = placeOf(after);
  }
  return block;
}

std::vector<RecNo> sectionLines(int area, double number, const rt::Value& section) {
  std::vector<RecNo> lines = caseRecords(area, number);
  rt::db::WorkArea& table = rt::db::area(area);
  // The record numbers were collected beforehand, so moving the pointer here cannot disturb the
  // walk through the index.
  std::erase_if(lines, [&](RecNo line) {
    table.goTo(line);
    return !rt::valuesEqual(table.get(kSectionField), section, true);
  });
  return lines;
}

std::optional<RecNo> slotLine(int area, double number, double slot) {
  rt::db::WorkArea& table = rt::db::area(area);
  for (RecNo line : caseRecords(area, number)) {
    table.goTo(line);
    // The first match in case order wins, and the table is left standing on it.
    if (slotNumber(table.get(kSlotField)) == slot) return line;
  }
  return std::nullopt;
}

}  // namespace exchange
