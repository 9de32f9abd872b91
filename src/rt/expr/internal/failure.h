#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rt/core/error.h"

namespace rt::expr {

// An error about a place in an expression text: the text and the position
// (counted from 1) go into the description, so that the error box shows both.
[[noreturn]] void fail(Error::Kind kind, std::string_view source, std::size_t position, std::string_view message);

// The same fault, told again with the place where it arose.
[[noreturn]] void failAt(const Error& error, std::string_view source, std::size_t position);

}  // namespace rt::expr
