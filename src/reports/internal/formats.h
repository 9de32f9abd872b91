#pragma once

#include <string>

namespace reports {

// A number as Str shows it: right-aligned in the width, rounded half away
// from zero to the decimals; wider where the value needs it, never asterisks.
std::string number(double value, int width, int decimals = 0);
// An amount of money: two decimals.
std::string amount(double value, int width);

}  // namespace reports
