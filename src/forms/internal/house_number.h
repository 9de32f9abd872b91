#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace forms {

// A street in at most `columns` columns: a longer one has its name cut and
// marked with a point, its house number kept whole with what belongs to it
// ("112 a", "112a", "12-14", "12 - 14", "7/1"), since a number cut names
// another house. A text without a number is cut; a number with too little
// room before it keeps the name's first two letters, longer than the columns.
std::string keepingHouseNumber(std::string_view street, std::size_t columns);

}  // namespace forms
