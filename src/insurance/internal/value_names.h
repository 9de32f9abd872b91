#pragma once

#include <string_view>

#include "shell/settings.h"

namespace insurance::var {

using namespace shell::var;

// The fields of the insurance lines' money pairs by the leading currency
// (policy and paid amount), and the twins that name the other currency's.
inline constexpr std::string_view p_b_g = "p_b_g";
inline constexpr std::string_view p_b_gh = "p_b_gh";
inline constexpr std::string_view b_b_g = "b_b_g";
inline constexpr std::string_view b_b_gh = "b_b_gh";

}  // namespace insurance::var
