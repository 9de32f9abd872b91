#pragma once

namespace screens {

// The case screens work on the case of work area 1 (best, or vbest on the
// pre-need screens, whose screen number begins with "9").

// Step 2's first page on the record as it stands: the deceased, the hospital
// lookup, the three codes until they are valid, the funeral, the age.
void caseFirstPage();

// Step 3's two read-only pages with the pause between them.
void showCasePages();
// The case with its order lines, letter slots and pending exchange records,
// unless one of its lines is booked.
void deleteCase();

}  // namespace screens
