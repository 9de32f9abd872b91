#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app::testing {

// The files below a folder, byte for byte, by their path there in upper case
// ("TTFL/FBEST.DBF"); only those `taken` accepts, by that path, when given.
using Files = std::map<std::string, std::string>;
Files filesBelow(const std::filesystem::path& folder,
                 const std::function<bool(const std::filesystem::path& below)>& taken = {});

// The paths of the files added, changed or gone since `before`.
std::vector<std::string> changedFiles(const Files& before, const Files& after);

}  // namespace app::testing
