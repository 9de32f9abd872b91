#pragma once

#include <string>

#include "exchange/record_image.h"

namespace exchange {

struct Repair {
  // Incomplete records were cut off: the table holds whole triples again.
  bool corrected = false;
  // What kept the error log from being written; empty when it was.
  std::string warning;
};

// TTFehler: keeps the evidence of a fault of the tracking table that the
// caller holds in work area 11 in the error log of the tracked table's area
// (TTFL\LogTBest for 1, LogTVv for 2, LogTAuftr for 3, LogTVers for 5): a copy
// of the table at the first fault, then per fault the before and the after
// image and a marker record. Then cuts the last `nLT` records, an incomplete
// triple, off the table and packs it. Not corrected when there was nothing to
// cut: the fault was a changed key. Area 11 is selected afterwards.
Repair TTFehler(const RecordImage& aData1, const RecordImage& aData2, int nArea, int nLT);

}  // namespace exchange
