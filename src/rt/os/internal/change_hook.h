#pragma once

#include <filesystem>

namespace rt::os {

// Runs the change hook (file.h) before a change to the file.
void beforeChange(const std::filesystem::path& file);

}  // namespace rt::os
