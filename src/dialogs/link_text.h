#pragma once

#include <string>
#include <string_view>

namespace dialogs {

// Bs: the source text of a data link that reads the named field or value
// trimmed and assigns its argument to it. The text is returned, not compiled.
std::string Bs(std::string_view name);

}  // namespace dialogs
