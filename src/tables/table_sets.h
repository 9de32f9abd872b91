#pragma once

namespace tables {

// Open the tables that the mask schdat selects: a "1" in position n opens
// table n of the set into work area n; anything else leaves area n alone.
// The highest area opened is selected afterwards.
void DATEI();   // the cases and their lines
void VDATEI();  // the pre-need contracts and their lines

}  // namespace tables
