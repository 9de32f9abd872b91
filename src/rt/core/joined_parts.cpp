/*
 * Joins trimmed, non-empty parts into one line; the overload for strings only makes views of them
 * and passes these on.
 */
#include "rt/core/joined_parts.h"

#include <vector>

#include "rt/core/value.h"

namespace rt {

std::string joinedParts(std::string_view separator, std::span<const std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) {
    const std::string trimmed = trim(part);
    if (trimmed.empty()) continue;
    // Tests the line, not the position, so skipped leading parts cause no separator.
    if (!line.empty()) line += separator;
    line += trimmed;
  }
  return line;
}

std::string joinedParts(std::string_view separator, std::span<const std::string> parts) {
  const std::vector<std::string_view> views(parts.begin(), parts.end());
  return joinedParts(separator, views);
}

}  // namespace rt
