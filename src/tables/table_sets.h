#pragma once

#include <string>
#include <string_view>

#include "rt/console/entry_field.h"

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
// The entry field of an order number, for every prompt that may show one
// already: the number is entered from the left, so that a digit typed at the
// field's start replaces it ("7" over "     5" is 7, not "7    5"), and what
// the field is left with goes through typedCaseKey.
rt::console::Binding orderNumberEntry(rt::console::Binding stored);

}  // namespace tables
