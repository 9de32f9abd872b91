#pragma once

#include <string>
#include <string_view>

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
// The key a case number typed at a prompt is sought by: digits with blanks
// around them keyed as above, so that "5" typed from the left finds case 5
// as "     5" does. Any other text ("12ab", "1 2") stays as typed and finds
// nothing.
std::string typedCaseKey(std::string_view typed);

}  // namespace tables
