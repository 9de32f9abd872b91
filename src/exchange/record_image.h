#pragma once

#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace exchange {

// A record's field values in field order, memo fields as their whole text. An
// entry without value (nil) occurs only in images built in memory, above all
// in difference images: SatzPut writes the blank value of the field's type for
// it, FeldPut leaves the field alone.
using RecordImage = rt::Array;

// The key entries beyond field 1 (the case number or address code), counted
// from 1: the slot number bb of the insurance lines and the section rn of the
// order lines. Every image of a line carries them.
inline constexpr int kSlotField = 23;
inline constexpr int kSectionField = 14;

// Where an order line stands in the block of its section that the exchange
// carries: by its line number zeile (field 3, a text read as a number), then
// by its kind kennz (field 2). A block runs while this rises; a line that
// does not rise begins the next save of the section.
struct LinePlace {
  double line = 0;
  std::string kind;
  auto operator<=>(const LinePlace&) const = default;
};
inline constexpr int kKindField = 2;
inline constexpr int kLineField = 3;
LinePlace linePlace(const rt::Value& kennz, const rt::Value& zeile);

// A case number as the indexes of the case set write it: right-aligned in six places.
std::string caseKey(double number);
// A pre-need contract's number as its number index writes it: six digits.
std::string contractKey(double number);
// The slot number bb by value, so that " 3" and "03" are one slot.
double slotNumber(const rt::Value& bb);

// The record `nRec` of work area `nArea`, which stays on it; the selected work
// area stays selected. A record number past the end gives the blank values.
RecordImage SatzGet(int nArea, rt::db::RecNo nRec);

// How many trailing fields of the table in work area `nArea` are the
// tracking fields that SatzPut and FeldPut do not take from an image: 4 in
// the areas of tracking tables and logs (1, 3, 10, 11, 21), 0 elsewhere.
int trackingFieldsIn(int nArea);

// Writes `aData` into record `nRec` of work area `nArea`, no lock taken. In the
// areas 1, 3, 11 and 21 the record is stamped first, with `cTTF` at this
// workstation's position of TTFLAG. The last trackingFieldsIn(nArea) + `nNamen`
// fields are not written from the image (a change log passes its 3 name fields).
void SatzPut(int nArea, rt::db::RecNo nRec, const RecordImage& aData, char cTTF, int nNamen = 0);

struct Difference {
  RecordImage image;
  // The last field at which the images differ; 0 when none does.
  int nDiff = 0;
};

// The after value of every field at which the images differ, over the fields
// of the current work area but its last `n4`. The key entries are always
// filled with the after image's, and written into `aData1` too, so that a
// stored before image carries the key its triple is found by: field 1, for
// insurance lines (area 2, table "2" or "VV") field 23, for order lines (area
// 3 with table "TT", or table "AUFTR") field 14.
Difference SatzDiff(int nArea, RecordImage& aData1, const RecordImage& aData2, std::string_view cDatei, int n4);

// Writes the filled entries of a difference image into record `nRec`: in the
// areas 2 and 4 (tracked tables of the exchange runs) every one; in the areas
// 1 and 3 (tracking tables of the exchange runs) the tracked ones with the
// stamps and "1" at the own position, unless that position holds "2" or more,
// which leaves the record alone; elsewhere nothing.
void FeldPut(int nArea, rt::db::RecNo nRec, const RecordImage& aData);

}  // namespace exchange
