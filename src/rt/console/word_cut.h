#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::console {

// A text in at most `width` cells: whole where it fits; else up to the end
// of its last word that fits (a first word longer than the width cut there),
// padded with blanks to the width, so that no cut word looks whole.
std::string cutAtWord(std::string_view text, std::size_t width);

}  // namespace rt::console
