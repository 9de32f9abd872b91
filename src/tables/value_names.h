#pragma once

#include <string_view>

namespace tables::var {

// The names of the program-wide values that the tables layer reads or
// writes, so that a misspelt name fails to compile. Each name sits in the
// lowest folder that uses it; the folders above see it as their own var::.
inline constexpr std::string_view antw = "antw";
inline constexpr std::string_view cDatver = "cDatver";
inline constexpr std::string_view eberater = "eberater";
inline constexpr std::string_view edatum = "edatum";
inline constexpr std::string_view schdat = "schdat";
inline constexpr std::string_view ueb = "ueb";
inline constexpr std::string_view upfehl = "upfehl";
inline constexpr std::string_view vara = "vara";

}  // namespace tables::var
