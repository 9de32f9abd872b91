#pragma once

#include <string>
#include <string_view>

namespace rt::db {

// The text of a number in an N field and its value, exactly as formatNumber and
// parseNumber of rt/core give them, but straight from the digits where the
// value is a decimal of at most 15 digits, as nearly every stored amount is:
// tables read and write millions of them.
std::string storedNumberText(double value, int width, int decimals);
double storedNumberValue(std::string_view text);

}  // namespace rt::db
