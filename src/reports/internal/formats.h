#pragma once

#include <string>

namespace reports {

// A number as Str shows it: right-aligned in the width, rounded half away
// from zero to the decimals.
std::string number(double value, int width, int decimals = 0);
// An amount of money: two decimals.
std::string amount(double value, int width);

}  // namespace reports
