#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::os {

// A file's bytes as they are; the caller converts code pages. Paths are drive
// paths (see paths.h).
std::optional<std::string> readWholeFile(std::string_view path);
// Creates or replaces the file; false when it cannot be written.
bool writeWholeFile(std::string_view path, std::string_view bytes);
// Creates the file only when there is none of that name yet, so that two
// workstations never write one file; false when it exists or cannot be written.
bool writeNewFile(std::string_view path, std::string_view bytes);

}  // namespace rt::os
