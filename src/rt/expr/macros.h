#pragma once

#include <string>
#include <string_view>

namespace rt::expr {

// Text substitution: every "&name" whose named value is a text is replaced by
// that text; a "." right after the name ends it and goes too
// ("&k1/&k2,&k3/&k4,,,&k5/&k6"). Other "&" stay as they are.
std::string expandMacros(std::string_view text);

}  // namespace rt::expr
