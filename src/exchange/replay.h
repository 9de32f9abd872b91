#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "exchange/record_image.h"
#include "exchange/tracking_table.h"
#include "rt/db/workarea.h"

namespace exchange {

// What the appliers of both directions share.

// The exchange runs hold the laptop's tracking table and base table in the
// areas 1 and 2 and the office's in 3 and 4: the record-image routines stamp
// in 1 and 3 and write whole entries into 2 and 4 by these numbers.
inline constexpr int kClientTracking = 1;
inline constexpr int kClientTable = 2;
inline constexpr int kServerTracking = 3;
inline constexpr int kServerTable = 4;

// The three records from `first` of the tracking table in `area`.
Triple readTriple(int area, rt::db::RecNo first);
// The difference of a triple of the tracking table in `area` anew from its
// before and after image, over the tracked fields: appliers do not trust the
// stored one. The before image takes the after image's key entries.
void recomputeDifference(Triple& triple, std::string_view cDatei, int area = kClientTracking);
// Field 1 of the triple's first record. It is written last when a triple is
// marked sent, so that it holds the laptop's key until the whole triple does.
rt::Value laptopKey(rt::db::RecNo first);
// The character at the own position of the record's TTFLAG.
char ownFlagOf(int area, rt::db::RecNo record);

// Writes the three records from `first`, stamped, with `flag` at the own
// position; the first record last, so that once it carries the flag the
// others do too.
void rewriteTriple(int area, rt::db::RecNo first, const Triple& triple, char flag);
void appendTriple(int area, const Triple& triple, char flag);
// A new record of the base table in `area` holding the after image.
void appendRecord(int area, const RecordImage& after);

// The laptop's triple into the office's tracking table: merged into the first
// triple of the same record that no station received, whose before image
// stays and whose own position becomes "1", while the difference goes into
// its after and difference images; otherwise appended, flagged "1".
void mergeOrAppend(const Triple& triple, const std::function<bool(const rt::db::WorkArea&)>& sameRecord);

// Field 1 of the three images.
void setKey(Triple& triple, const rt::Value& key);

// The first records of the order-line block that begins with the triple at
// `first`: it and the whole triples that follow it directly, not marked
// deleted, of the same case (as `caseOf` reads it from a triple's first
// record) and section whose lines rise by their linePlace.
std::vector<rt::db::RecNo> orderLineBlock(int area, rt::db::RecNo first,
                                          const std::function<double(rt::db::RecNo first)>& caseOf);

// The visible order lines of case `number` in section `section` of the
// order-line table in `area`, collected first, so that the caller may change
// their keys.
std::vector<rt::db::RecNo> sectionLines(int area, double number, const rt::Value& section);
// The visible insurance line of case `number` with slot `slot` (by value) in
// the insurance-line table in `area`.
std::optional<rt::db::RecNo> slotLine(int area, double number, double slot);

}  // namespace exchange
