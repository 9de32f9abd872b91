/*
 * Splits a typed text into sign, whole part and fraction, checks each part and only then hands a
 * plain text with a decimal point to the number parser. A comma decides how points are read:
 * before it they separate thousands, and without it a single point is the decimal point.
 */
#include "letters/typed_number.h"

#include <algorithm>
#include <string>

#include "rt/core/number.h"

namespace letters {

namespace {

// Also true for an empty text, which lets ",5" and "7," through.
bool digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits, or groups of three digits after a point ("1.234.567").
bool groupedDigits(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return digits(text);
  if (point == 0 || point > 3 || !digits(text.substr(0, point))) return false;
  // Each step passes three digits and a point: "1.234.567" is checked from 2 and from 6, where it
  // ends.
  for (std::size_t start = point + 1;; start += 4) {
    if (text.size() < start + 3 || !digits(text.substr(start, 3))) return false;
    if (text.size() == start + 3) return true;
    if (text[start + 3] != '.') return false;
  }
}

}  // namespace

std::optional<double> typedNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0.0;
  std::string plain;
  if (text.front() == '-' || text.front() == '+') {
    plain += text.front();
    text.remove_prefix(1);
  }
  std::string_view whole = text;
  std::string_view fraction;
  if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
    whole = text.substr(0, comma);
    fraction = text.substr(comma + 1);
    if (!groupedDigits(whole) || !digits(fraction)) return std::nullopt;
  } else if (std::count(text.begin(), text.end(), '.') > 1) {
    if (!groupedDigits(text)) return std::nullopt;
  } else if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
    // "1.234" is therefore 1.234, while "1.234,0" is 1234.
    whole = text.substr(0, point);
    fraction = text.substr(point + 1);
    if (!digits(whole) || !digits(fraction)) return std::nullopt;
  } else if (!digits(text)) {
    return std::nullopt;
  }
  // A lone sign, comma or point gets this far because empty parts count as digits.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  for (char c : whole)
    if (c != '.') plain += c;
  // Adding 0.0 turns a negative zero, as from "-0", into 0.
  return rt::parseNumber(plain + "." + std::string(fraction)) + 0.0;
}

}  // namespace letters
