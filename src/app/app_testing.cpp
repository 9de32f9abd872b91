/*
 * Takes snapshots of a folder tree as maps from path to content and compares two of them, so that
 * a test can tell which files a run touched.
 */
#include "app/app_testing.h"

#include <fstream>
#include <sstream>

#include "rt/core/collation.h"

namespace app::testing {

Files filesBelow(const std::filesystem::path& folder,
                 const std::function<bool(const std::filesystem::path& below)>& taken) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::filesystem::path below = std::filesystem::relative(entry.path(), folder);
    // An empty `taken` accepts every regular file.
    if (!entry.is_regular_file() || (taken && !taken(below))) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Paths differing only in case share one key; the last read wins.
    files[rt::upper(below.generic_string())] = bytes.str();
  }
  return files;
}

std::vector<std::string> changedFiles(const Files& before, const Files& after) {
  std::vector<std::string> changed;
  // Added and changed names come first, then the gone: {A, B} against {B changed, C} gives B, C,
  // A.
  for (const auto& [name, bytes] : after)
    if (auto it = before.find(name); it == before.end() || it->second != bytes) changed.push_back(name);
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) changed.push_back(name);
  return changed;
}

}  // namespace app::testing
