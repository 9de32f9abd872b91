/*
 * Takes triples from the office's tracking table over into the laptop's tables. receive() is the
 * frame for a single record: read the triple, stop if its own flag is '2', let the given function
 * write the laptop's record and drop the laptop's sent triple, then mark the office's triple.
 * TTSzuCa has a frame of its own, since it replaces a whole section of order lines at once. A
 * triple is marked only after its record is written, so a run broken off in between takes it
 * again.
 */
#include "exchange/office_appliers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "exchange/replay.h"
#include "exchange/station.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using rt::db::RecNo;
using SameRecord = std::function<bool(const rt::db::WorkArea& first, const RecordImage& after)>;

// The flag of the triple's first record with "2" at the own position, into
// all three records; the first record last. Nothing else changes.
void markReceived(RecNo first) {
  rt::db::WorkArea& copies = rt::db::area(kServerTracking);
  copies.goTo(first);
  const std::string flag = withOwnFlag(copies.get("TTFLAG").text(), '2');
  // ownFlagOf is asked about the first record; written last, it cannot say received while the
  // other two do not.
  for (RecNo record : {first + 2, first + 1, first}) {
    copies.goTo(record);
    copies.put("TTFLAG", flag);
  }
}

// Satzdelete works on the current record of the selected area, so both are set first. Deleted
// records keep their place, so the remaining numbers stay right.
void deleteRecords(int area, const std::vector<RecNo>& records) {
  rt::db::SelectScope selected(area);
  for (RecNo record : records) {
    rt::db::current().goTo(record);
    tables::Satzdelete();
  }
}

// The laptop's first triple of the record that it sent is superseded.
void dropSentTriple(const RecordImage& after, const SameRecord& sameRecord) {
  // Only a triple marked '1' qualifies; a pending one still holds a change that has not been sent.
  const std::optional<RecNo> sent = findTriple(rt::db::area(kClientTracking), [&](const rt::db::WorkArea& first) {
    return sameRecord(first, after) && ownFlag(first.get("TTFLAG").text()) == '1';
  });
  if (sent) deleteRecords(kClientTracking, {*sent, *sent + 1, *sent + 2});
}

// An existing record is replaced whole: a field empty in the office's image becomes empty on the
// laptop too.
void writeLaptopRecord(std::optional<RecNo> record, const RecordImage& after) {
  if (record)
    SatzPut(kClientTable, *record, after, ' ');
  else
    appendRecord(kClientTable, after);
}

RecNo receive(RecNo nRecS, const std::function<void(const Triple&)>& member) {
  rt::db::SelectScope remembered(rt::db::selected());
  const Triple triple = readTriple(kServerTracking, nRecS);
  if (ownFlagOf(kServerTracking, nRecS) == '2') return nRecS;
  member(triple);
  markReceived(nRecS);
  return nRecS;
}

// Cases and addresses: sought by their key as their index holds it.
RecNo receiveRecord(RecNo nRecS, const std::function<std::string(const rt::Value& key)>& seekText) {
  return receive(nRecS, [&](const Triple& triple) {
    rt::db::WorkArea& laptop = rt::db::area(kClientTable);
    const rt::Value& key = triple.after.front();
    const bool found = laptop.seek(rt::Value(seekText(key)), false);
    // recNo() names the record only after a hit; without one, nullopt asks for an append.
    writeLaptopRecord(found ? std::optional<RecNo>(laptop.recNo()) : std::nullopt, triple.after);
    dropSentTriple(triple.after, [](const rt::db::WorkArea& first, const RecordImage& after) {
      return rt::valuesEqual(first.get(1), after.front(), true);
    });
  });
}

}  // namespace

RecNo TTSzuC(RecNo nRecS) {
  // caseKey gives the number as the text the index holds; an address code is text already.
  return receiveRecord(nRecS, [](const rt::Value& key) { return caseKey(key.num()); });
}

RecNo TTSzuCv(RecNo nRecS) {
  return receiveRecord(nRecS, [](const rt::Value& key) { return key.text(); });
}

RecNo TTSzuCvv(RecNo nRecS) {
  return receive(nRecS, [](const Triple& triple) {
    const double number = triple.after.front().num();
    const double slot = slotNumber(triple.after[kSlotField - 1]);
    // Case and slot are compared as numbers, so "02" and " 2" meet.
    writeLaptopRecord(slotLine(kClientTable, number, slot), triple.after);
    dropSentTriple(triple.after, [](const rt::db::WorkArea& first, const RecordImage& after) {
      return first.get(1).num() == after.front().num() &&
             slotNumber(first.get(kSlotField)) == slotNumber(after[kSlotField - 1]);
    });
  });
}

RecNo TTSzuCa(RecNo nRecS) {
  rt::db::SelectScope remembered(rt::db::selected());
  const std::vector<RecNo> block = orderLineBlock(kServerTracking, nRecS, [](RecNo first) {
    rt::db::WorkArea& copies = rt::db::area(kServerTracking);
    copies.goTo(first);
    return copies.get(1).num();
  });
  // Only a whole block counts as received, as in the other direction.
  if (std::all_of(block.begin(), block.end(), [](RecNo first) { return ownFlagOf(kServerTracking, first) == '2'; }))
    return block.back();

  // All triples of a block share case and section, so the after image of the first, one record on,
  // gives both.
  const RecordImage head = SatzGet(kServerTracking, nRecS + 1);
  const double number = head.front().num();
  const rt::Value section = head[kSectionField - 1];
  // Done once, ahead of the loop: a deletion inside it would take the lines just appended.
  deleteRecords(kClientTable, sectionLines(kClientTable, number, section));
  for (RecNo first : block) {
    appendRecord(kClientTable, SatzGet(kServerTracking, first + 1));
    markReceived(first);
  }
  rt::db::WorkArea& laptop = rt::db::area(kClientTracking);
  // Unlike dropSentTriple, this goes record by record and ignores the flag, so pending triples of
  // the section go as well.
  std::vector<RecNo> superseded;
  for (RecNo record = 1; record <= laptop.lastRec(); ++record) {
    laptop.goTo(record);
    if (!laptop.deleted() && laptop.get(1).num() == number && rt::valuesEqual(laptop.get(kSectionField), section, true))
      superseded.push_back(record);
  }
  deleteRecords(kClientTracking, superseded);
  return block.back();
}

}  // namespace exchange
