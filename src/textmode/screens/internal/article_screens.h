#pragma once

#include <string>

namespace screens {

// A key of the article screens: a number from 1000 to 999999 at its start.
bool articleNumber(const std::string& nr);
// "h" or "H" and three blanks, as F2 types it: the group search.
bool groupSearchWord(const std::string& nr);

// The articles of work area 6 whose group letters hold the letter asked at
// row 7 (any case; blank: every article), number and description, thirteen
// a page from row 9.
void searchArticleGroup();

}  // namespace screens
