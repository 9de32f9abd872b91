#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/core/value.h"

namespace rt::expr {

// Computed numbers carry no width; Str gives them this many places before the
// point. Stored index keys ("str(year(datum))") take their length from it.
inline constexpr int kDefaultNumberWidth = 10;

// The longest text a built-in makes; longer is a fault in the expression.
inline constexpr int kMaxTextLength = 65535;

// The width Str uses when none is asked: the width the number carries (a
// field's), else the default width plus the point and decimals.
int defaultWidth(const Number& number);

// Str(n [, width [, decimals]]): right-aligned, rounded half away from zero; a
// width given without decimals means none. A given width that is too narrow
// gives asterisks; the default width of a computed number grows to fit.
std::string str(const Number& number, std::optional<int> width = {}, std::optional<int> decimals = {});
// The same appended to a text.
void appendStr(std::string& text, const Number& number, std::optional<int> width = {},
               std::optional<int> decimals = {});
// StrZero: as Str, zeros in place of the leading blanks, the sign in front.
std::string strZero(const Number& number, std::optional<int> width = {}, std::optional<int> decimals = {});

// A number's text with zeros in place of its leading blanks and the sign in
// front; asterisks stay.
std::string zeroFilled(std::string numberText);

// Val: the number a text begins with; it carries the decimals written.
Number val(std::string_view text);

// A number used as a count, position or width: NaN and infinities become the
// nearest bound instead of undefined conversions.
int toInt(double value);

}  // namespace rt::expr
