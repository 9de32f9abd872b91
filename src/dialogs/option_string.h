#pragma once

#include <string>
#include <string_view>

namespace dialogs {

// TypSetzen: puts `character` at position `position` (from 1) of the option
// string cF09, writes the new string into field F09 of the local settings
// table and returns it. A position past the end appends. The table is opened
// exclusively in a free work area; the selected area stays selected.
std::string TypSetzen(std::string_view character, int position);

}  // namespace dialogs
