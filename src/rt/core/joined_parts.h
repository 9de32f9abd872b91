#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The parts of a name or an address as one line: each without the blanks at
// its ends, the empty ones left out, the others joined by the separator
// ("Vogt, Anna", and "Vogt" without a first name, never " Vogt" or "Vogt, ").
std::string joinedParts(std::string_view separator, std::span<const std::string_view> parts);
std::string joinedParts(std::string_view separator, std::span<const std::string> parts);
inline std::string joinedParts(std::string_view separator, std::initializer_list<std::string_view> parts) {
  return joinedParts(separator, std::span(parts.begin(), parts.size()));
}

}  // namespace rt
