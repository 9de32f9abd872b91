#pragma once

#include <string>

namespace rt::os::testing {

// What a shell command writes to its standard output, such as a PDF tool's
// reading of a printed page; "" when it cannot be started.
std::string commandOutput(const std::string& command);

}  // namespace rt::os::testing
