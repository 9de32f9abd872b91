#pragma once

#include <string_view>

#include "rt/expr/internal/node.h"

namespace rt::expr {

// The node tree of an expression text; a Syntax error for a text that is no
// expression, an Unknown error for a call of a name that is neither a built-in
// nor a registered routine, an Argument error for a built-in called with too
// few or too many arguments; each with the text and the position. A stored
// text may neither assign nor call a routine not registered for stored texts.
NodePtr parse(std::string_view source, bool stored);

}  // namespace rt::expr
