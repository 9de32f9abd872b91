#pragma once

#include <string_view>

#include "shell/settings.h"

namespace invoiceprint::var {

using namespace shell::var;

// The names of the program-wide values that the prints share with the
// routines they call and with the routines that call them.
inline constexpr std::string_view z12p = "z12p";
inline constexpr std::string_view z14p = "z14p";
inline constexpr std::string_view znorm = "znorm";
inline constexpr std::string_view b_b_g = "b_b_g";
inline constexpr std::string_view schdat = "schdat";
inline constexpr std::string_view zahl = "zahl";
inline constexpr std::string_view code = "code";

}  // namespace invoiceprint::var
