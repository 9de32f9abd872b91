#include "rt/core/number.h"

#include <cmath>
#include <cstdio>

#include "rt/core/value.h"

namespace rt {

std::string formatNumber(double value, int width, int decimals) {
  if (width <= 0) return {};
  if (decimals < 0) decimals = 0;
  double rounded = roundHalfAway(value, decimals);
  if (!std::isfinite(rounded)) return std::string(width, '*');
  char buffer[512];
  int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  // Longer than any field could be: it cannot fit the width either.
  if (length < 0 || length >= static_cast<int>(sizeof buffer)) return std::string(width, '*');
  std::string text(buffer, static_cast<std::size_t>(length));
  // A rounded zero keeps no sign.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

double parseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string digits;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '.' && !point) {
      point = true;
      digits += c;
    } else {
      break;
    }
  }
  if (digits.empty() || digits == ".") return 0;
  double value = std::strtod(digits.c_str(), nullptr);
  return negative ? -value : value;
}

}  // namespace rt
