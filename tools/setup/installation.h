#pragma once

#include <filesystem>

namespace setup {

// Makes a new installation under `root` (the folder that holds the drive
// folders), or completes an existing one: what is there stays as it is. The
// steps run in order; a File error names the folder that could not be made,
// with the reason in German.
void buildInstallation(const std::filesystem::path& root);

}  // namespace setup
