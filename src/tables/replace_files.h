#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// A finished copy and the file it is to replace (drive paths).
struct Replacement {
  std::string copy;
  std::string target;
};

using Rename = std::function<int(std::string_view from, std::string_view to)>;

// Puts finished copies in the place of their files, all or none: each target
// goes aside under its name with ".alt" for its extension, its copy takes the
// name, and what went aside is erased at the end. A step that fails undoes
// the steps before it, so the old files stand and the copies stay; false then.
// A File error when even the undoing fails, naming where the files lie.
[[nodiscard]] bool putInPlace(const std::vector<Replacement>& files, const Rename& rename = {});

}  // namespace tables
