#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace setup {

// Makes a new installation under `root` (the folder that holds the drive
// folders), or completes an existing one: what is there stays as it is. The
// folders first, then every table of the catalogue empty with its layout, the
// records a new installation holds and the index files; `progress` hears the
// name of each table made. A File error names the folder that could not be
// made, with the reason in German.
void buildInstallation(const std::filesystem::path& root, const std::function<void(std::string_view)>& progress = {});

}  // namespace setup
