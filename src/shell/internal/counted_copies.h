#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rt/console/progress.h"

namespace shell {

// Source pattern and target, as COPY takes them.
using Copy = std::pair<std::string, std::string>;

// Every file the copies name, one after the other, while a progress line at
// `place` counts the files done out of all of them. How many were copied.
[[nodiscard]] std::size_t copyCounted(const std::vector<Copy>& copies, rt::console::ProgressPlace place);

// The files the source names, how many.
std::size_t filesOf(const std::vector<Copy>& copies);

}  // namespace shell
