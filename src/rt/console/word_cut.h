#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt::console {

// A text in at most `width` cells: whole where it fits; else up to the end
// of its last word that fits (a first word longer than the width cut there),
// padded with blanks to the width, so that no cut word looks whole.
std::string cutAtWord(std::string_view text, std::size_t width);

// A text in as many lines of at most `width` as it needs (at most `most`),
// each cut at its words and without the blanks around it.
std::vector<std::string> wordLines(std::string_view text, std::size_t width, std::size_t most = SIZE_MAX);

}  // namespace rt::console
