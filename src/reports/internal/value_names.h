#pragma once

#include <string_view>

#include "shell/settings.h"

namespace reports::var {

using namespace shell::var;

// The settings values that name the fields of the leading currency, which
// only the reports read.
inline constexpr std::string_view a_g = "a_g";
inline constexpr std::string_view b_b_g = "b_b_g";
inline constexpr std::string_view e_n = "e_n";
inline constexpr std::string_view e_p = "e_p";
inline constexpr std::string_view e_p_s = "e_p_s";
inline constexpr std::string_view u_z = "u_z";

}  // namespace reports::var
