#pragma once

#include <string>
#include <string_view>

#include "rt/core/value.h"

namespace rt::expr {

// Transform(value, picture). A picture is an optional function part, "@" and
// letters up to the first blank, followed by a template:
// - numbers: "9" and "#" are digit places (leading zeros blank), the first "."
//   the decimal point, "," a thousands mark shown only after a digit; other
//   characters stand as written. Too large for the places: asterisks.
// - texts: "X", "9", "#", "A", "N" take the next character, "!" takes it in
//   upper case, other characters stand as written.
// Functions: "!" upper case, "L" (also "L0") zeros in place of leading blanks,
// "N" without a template two decimals in eight places.
// Without a template a number takes Str's form, a date "dd.mm.yyyy", a logical
// "T" or "F", nil the empty text.
std::string transform(const Value& value, std::string_view picture);

}  // namespace rt::expr
