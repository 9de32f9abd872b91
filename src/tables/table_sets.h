#pragma once

#include <string>

namespace tables {

// Open the tables that the mask schdat selects: a "1" in position n opens
// table n of the set into work area n; anything else leaves area n alone.
// The highest area opened is selected afterwards.
void DATEI();   // the cases and their lines
void VDATEI();  // the pre-need contracts and their lines


// True when work area 1 holds the pre-need contracts (its alias begins with VBEST).
bool isPreNeed();

// The key of a case number in the case-number order of work area 1's table:
// right-aligned with blanks for the cases, with zeros for the contracts.
std::string caseNumberKey(double number);

}  // namespace tables
