#pragma once

#include <string>
#include <string_view>

namespace shell {

// The code words are stored shifted by a fixed addend; blanks stay blanks and
// the length stays.
std::string VerKey(std::string_view cKeyWord);
std::string EntKey(std::string_view cKeyWord);

// The lock before a guarded menu item: reads cCodewort, sets schf to 0 when
// the item may run and leaves it as it was (1) otherwise. A code word that
// begins with a blank opens at once; else the user must type the whole item
// word or master word of the settings, or the built-in master word.
void CODEWOR2();

// The calling protocol around CODEWOR2 for the item guarded by the named code
// word value: whether the item may run.
bool passesCodeWord(std::string_view codeWordValue);

}  // namespace shell
