#pragma once

#include <string_view>

#include "shell/settings.h"

namespace invoicing::var {

using namespace shell::var;

// The settings values that name money fields by the leading currency: the
// series' sales price, the case's invoice totals I and II, an insurance
// line's amount paid; and the full VAT rate.
inline constexpr std::string_view v_p = "v_p";
inline constexpr std::string_view r_b_1 = "r_b_1";
inline constexpr std::string_view r_b_2 = "r_b_2";
inline constexpr std::string_view b_b_g = "b_b_g";
inline constexpr std::string_view w_gh = "w_gh";

}  // namespace invoicing::var
