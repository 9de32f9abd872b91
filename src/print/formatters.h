#pragma once

#include <optional>
#include <string>

#include "rt/core/value.h"

namespace print {

// Numbers as texts for forms and letters, and numbers read back from German
// texts; stored expressions call them by these names. A width or decimals not
// given take Str's defaults. With cKomma beginning with "," the amounts follow
// the picture cPicture instead.
using Places = std::optional<int>;

std::string StrP(double value, Places width = {}, Places decimals = {});
std::string StrL(double value, Places width = {}, Places decimals = {});
// With the label of the leading currency w_g behind or in front.
std::string StrPE(double value, Places width = {}, Places decimals = {});
std::string StrEP(double value, Places width = {}, Places decimals = {});
// Padded with zeros; the three names are one routine.
std::string StrS(double value, Places width = {}, Places decimals = {});
// A time of day hh.mm followed by " Uhr"; 0 is no time and gives "".
std::string StrU(double value, Places width = {}, Places decimals = {});
// The number a German text begins with: "1.234.567,89" is 1234567.89. A
// number stands for itself; anything else is 0.
double KWert(const rt::Value& value);

}  // namespace print
