#pragma once

#include <optional>
#include <string_view>

#include "letters/dunning_levels.h"

namespace letters {

// The table Mahnung keeps each case's letter of each level as it was last
// printed, one record per case and level in the order of their first print.
// It is open in work area 19 while the dunning dialog runs; the routines
// select it themselves and leave the selection as it was.

// Opens the table shared with its case-number index in work area 19, which is
// then selected.
void openStoredLetters();

// The case's letter stored last, its level 0 when MAHN_ART names no level;
// none when the case has no stored letter.
struct StoredLetter {
  int level = 0;
  LetterParts parts;
};
std::optional<StoredLetter> lastStoredLetter();

// MahnungSpeichern: stores parts 1 to 10 as the case's letter of the level
// named, over its record when it has one, else in a record appended.
void MahnungSpeichern(const LetterParts& parts, std::string_view levelName);

// MahnungLesen: loads the case's stored letter of the level into `parts`
// with the level number. A case with stored letters but none of this level
// leaves `parts` as they are; a case without any gets empty parts of the
// level and the answer false.
bool MahnungLesen(LetterParts& parts, std::string_view levelName, int level);

}  // namespace letters
