#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace caseops {

// A search text of the case search with its kind in front: "V " the
// deceased's name, "A " the client's name, "S " the deceased's street, typed
// in either case; a text that begins with a letter searches the deceased's
// name. Nothing for a text that is none of these ("#x").
std::optional<std::string> searchText(std::string_view typed);

}  // namespace caseops
