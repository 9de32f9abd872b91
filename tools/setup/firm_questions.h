#pragma once

#include <iosfwd>

#include "shell/firm.h"

namespace setup {

// Asks for the firm's data line by line, each with a proposal in brackets
// that an empty answer takes (the sample firm's at first); the branches one
// a line until an empty answer, "-" dropping the proposed ones left. Data the
// program cannot take are named and asked again with the answers given as
// proposals. Throws a Data error when the input ends first.
shell::Firm askFirm(std::istream& in, std::ostream& out);

}  // namespace setup
