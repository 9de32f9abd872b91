#pragma once

#include <string_view>

#include "exchange/record_image.h"
#include "rt/db/workarea.h"

namespace exchange {

// Trckng: records the save of record `nRec` of work area `nArea` (1 cases, or
// pre-need contracts with `cV` "V"; 2 insurance lines; 3 order lines; 5
// addresses), called while the saved record is current, with the image
// `aData1` taken before the edit. When more than the key changed, the images
// go to the change log and, as a triple, to the tracking table, merged into
// the triple of the same record that is still pending here (order lines
// always get a new one); a merged difference keeps every field this save
// changed. The tracking table is held for exclusive use from
// its check to the end of the write. A table out of shape is repaired first.
// False only when the repair could not correct the fault (a changed key):
// nothing is recorded and area `nArea` is selected. `aData1` gets the after
// image's key entries. It runs only inside the store that writes the record
// (rt::db::Transaction, tables::storeWhole), so that both are whole or
// neither: an Error outside one, with nothing recorded.
bool Trckng(int nArea, rt::db::RecNo nRec, RecordImage& aData1, std::string_view cV = {});

}  // namespace exchange
