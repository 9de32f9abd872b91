#pragma once

#include <string_view>

#include "shell/settings.h"

namespace frames::var {

using namespace shell::var;

// The values a maintenance starter sets for its frame and the frame's steps:
// the key nr of lg characters (znr blank), the messages for a key not found
// and one that exists, and the names of the three steps.
inline constexpr std::string_view nr = "nr";
inline constexpr std::string_view lg = "lg";
inline constexpr std::string_view znr = "znr";
inline constexpr std::string_view ftextnda = "ftextnda";
inline constexpr std::string_view ftextda = "ftextda";
inline constexpr std::string_view prog1 = "prog1";
inline constexpr std::string_view prog2 = "prog2";
inline constexpr std::string_view prog3 = "prog3";
// What the letter-slot steps keep from one call to the next: the number of a
// new slot, the last case number typed, the case's salutation for the cover
// letters and the address key being typed (also kept by the letter steps).
inline constexpr std::string_view cZeile = "cZeile";
inline constexpr std::string_view zznr = "zznr";
inline constexpr std::string_view zansp_bez = "zansp_bez";
inline constexpr std::string_view nrverskz = "nrverskz";
// The pair check's flag for the step that called it, and the pair it found.
inline constexpr std::string_view eurofehl = "eurofehl";
inline constexpr std::string_view fehl_feld = "fehl_feld";
// The field-name variables of the money pairs on the record screens; each
// has a twin of the same name followed by "h" for the other currency.
inline constexpr std::string_view e_p_s = "e_p_s";
inline constexpr std::string_view u_z = "u_z";
inline constexpr std::string_view p_b_g = "p_b_g";
inline constexpr std::string_view b_b_g = "b_b_g";
inline constexpr std::string_view e_n = "e_n";
inline constexpr std::string_view a_g = "a_g";
inline constexpr std::string_view v_p = "v_p";
inline constexpr std::string_view e_p = "e_p";
inline constexpr std::string_view v_m = "v_m";
inline constexpr std::string_view p_m = "p_m";
inline constexpr std::string_view w_gh = "w_gh";
// The cash-book print's running balance, the day's closing balance for EURODRBU.
inline constexpr std::string_view sugr1 = "sugr1";

}  // namespace frames::var
