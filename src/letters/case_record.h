#pragma once

#include <string>
#include <string_view>

namespace letters {

// A text field of the case that is the current record of work area 1, with
// its trailing blanks.
std::string caseText(std::string_view field);

}  // namespace letters
