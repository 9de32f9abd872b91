#pragma once

#include <array>
#include <string>
#include <string_view>

#include "print/value_names.h"

namespace shell {

// The names of the program-wide values that the shell reads or writes first,
// so that a misspelt name fails to compile; the names the lower folders use
// first are theirs (print/value_names.h and below).
namespace var {
using namespace print::var;
inline constexpr std::string_view cVersionsDatum = "cVersionsDatum";
inline constexpr std::string_view cNetver = "cNetver";
inline constexpr std::string_view cQZver = "cQZver";
inline constexpr std::string_view zschl_halb = "zschl_halb";
inline constexpr std::string_view cSystem = "cSystem";
inline constexpr std::string_view cCodewort = "cCodewort";
inline constexpr std::string_view cCodewortm = "cCodewortm";
inline constexpr std::string_view cCodewort1 = "cCodewort1";
inline constexpr std::string_view cCodewort2 = "cCodewort2";
inline constexpr std::string_view cCodewort3 = "cCodewort3";
inline constexpr std::string_view cCodewort4 = "cCodewort4";
inline constexpr std::string_view cCodewort5 = "cCodewort5";
inline constexpr std::string_view cCodewort6 = "cCodewort6";
inline constexpr std::string_view cCodewort7 = "cCodewort7";
inline constexpr std::string_view cCodewort8 = "cCodewort8";
inline constexpr std::string_view cCodewort9 = "cCodewort9";
inline constexpr std::string_view cCodeworts = "cCodeworts";
inline constexpr std::string_view cCodewortp = "cCodewortp";
inline constexpr std::string_view cPubAuf = "cPubAuf";
inline constexpr std::string_view cF12 = "cF12";
inline constexpr std::string_view nBSb = "nBSb";
inline constexpr std::string_view nBSh = "nBSh";
inline constexpr std::string_view nV = "nV";
// The names of money fields by the leading currency, and the twins that name
// the other currency's field; the currency's label.
inline constexpr std::string_view b_g = "b_g";
inline constexpr std::string_view b_gh = "b_gh";
inline constexpr std::string_view v_p_s = "v_p_s";
inline constexpr std::string_view v_p_sh = "v_p_sh";
inline constexpr std::string_view b_b_g = "b_b_g";
inline constexpr std::string_view w_g = "w_g";
inline constexpr std::string_view cPCName = "cPCName";
inline constexpr std::string_view cUserName = "cUserName";
inline constexpr std::string_view nBezZeil = "nBezZeil";
inline constexpr std::string_view oBest = "oBest";
inline constexpr std::string_view oPrinterPS = "oPrinterPS";
inline constexpr std::string_view oFont = "oFont";
inline constexpr std::string_view CRLF = "CRLF";
inline constexpr std::string_view aSizeDesktop = "aSizeDesktop";
// Shared values of the menus.
inline constexpr std::string_view prog = "prog";
inline constexpr std::string_view schf = "schf";
inline constexpr std::string_view datum = "datum";
}  // namespace var

// The settings table at its fixed local place, and the copy the start-up
// synchronisation keeps of it.
inline constexpr std::string_view kSettingsTable = "C:\\QIRA\\mwstdat";
inline constexpr std::string_view kSettingsFile = "C:\\QIRA\\mwstdat.dbf";
inline constexpr std::string_view kSettingsBackup = "C:\\QIRA\\mwstdat_orig.dbf";

// Declares every settings value with its default and fills it from the
// settings record; a settings table that cannot be opened is replaced by its
// backup first. Reads the table in a free work area, so that the tables open
// stay open, and shows the currency and mode marker at row 1, column 76.
void EUROV();

// Opens the settings table shared in the current work area and makes its
// colour codes the console's colours, by the rule of cFarbe.
void STANDARD();

// A text value of the run; "" when it does not exist or holds no text.
std::string settingText(std::string_view name);

// The colour string of six colour codes: standard pair, active entry pair,
// two empty places, waiting entry pair.
std::string colourString(const std::array<std::string, 6>& codes);

}  // namespace shell
