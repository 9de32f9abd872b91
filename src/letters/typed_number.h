#pragma once

#include <optional>
#include <string_view>

namespace letters {

// A number typed into an entry field, read whole: a sign, digits and a
// decimal comma or point ("7,5", "7.50"), points between the thousands before
// a comma ("1.234,50"); blanks around it and nothing at all are 0. Nothing
// for any other text ("x1", "12a").
std::optional<double> typedNumber(std::string_view text);

}  // namespace letters
