#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rt::os {

// Starts the program with these arguments as a process of its own that is not
// waited for and outlives this one; no shell in between. False when it could
// not be started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace rt::os
