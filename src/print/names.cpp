/*
 * Trims stored parts and joins those that are not blank, adding the separator only once the line
 * already holds text.
 */
#include "print/names.h"

#include "rt/core/value.h"

namespace print {

std::string joinedParts(std::string_view separator, std::span<const std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) {
    const std::string trimmed = rt::trim(part);
    if (trimmed.empty()) continue;
    if (!line.empty()) line += separator;
    line += trimmed;
  }
  return line;
}

}  // namespace print
