#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace print {

// A text in at most `columns` columns, as a print row cuts it: whole where it
// fits; else after its last whole word, where that keeps half the columns;
// else inside a word marked with a point ("Schwieger."), since a word cut in
// its middle reads as another word. Never set narrower, so that it keeps the
// pitch of the rows around it.
std::string cutAtEnd(std::string_view text, std::size_t columns);

}  // namespace print
