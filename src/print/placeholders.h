#pragma once

#include <string>
#include <string_view>

namespace print {

// Replaces every placeholder of a letter template, "$" and an expression up to
// the next blank, tab or line break, by its value at the moment: texts
// trimmed, numbers in their width and decimals (from the field of
// "area->field", else from the digits before the name's first ")"), wider
// rather than asterisks, dates "dd.mm.yyyy"; "$D" and "$D14" are today and 14
// days ahead. A placeholder followed by two blanks keeps its own length, so
// that columns stay, a number right-aligned; in running text a number stands
// without leading blanks. A name that cannot be evaluated is the evaluator's
// error.
std::string VariErsatz(std::string_view text);

// Line `line` (from 1) of the text wrapped at blanks and hyphens to `width`
// characters, filled with blanks to that width; tabs become `tabSize` blanks.
// Without wrapping, the text's first `width` characters. "" past the end.
std::string MyMemoLine(std::string_view text, int width = 79, int line = 1, int tabSize = 4, bool wrap = true);

}  // namespace print
