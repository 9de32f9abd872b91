#pragma once

#include <string>
#include <string_view>

namespace rt {

// A number as right-aligned text of the width, rounded half away from zero to
// the decimals; a row of asterisks the width long when it does not fit.
std::string formatNumber(double value, int width, int decimals);
// The same appended to a text.
void appendNumber(std::string& text, double value, int width, int decimals);

// The number a text begins with: leading blanks, a sign, digits, one point;
// it stops at anything else ("12ab" is 12, "12,50" is 12); none is 0.
double parseNumber(std::string_view text);

// A sum of money to the cent, half away from zero. Every sum is rounded where
// it is formed, so that binary fractions never add up to a cent that a figure,
// its words or a comparison would show differently.
double toCents(double amount);

}  // namespace rt
