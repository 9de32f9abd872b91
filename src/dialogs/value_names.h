#pragma once

#include <string_view>

#include "tables/value_names.h"

namespace dialogs::var {

using namespace tables::var;

// The names of the program-wide values that the dialogs read or write first
// (see tables/value_names.h).
inline constexpr std::string_view appObject = "appObject";
inline constexpr std::string_view cF09 = "cF09";
inline constexpr std::string_view cFont = "cFont";
inline constexpr std::string_view oCB = "oCB";
inline constexpr std::string_view oEdit = "oEdit";
inline constexpr std::string_view oFocSle = "oFocSle";

}  // namespace dialogs::var
