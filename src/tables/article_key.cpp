/*
 * Turns typed article numbers into their stored key and explains why a text is not a number.
 */
#include "tables/article_key.h"

#include <algorithm>

#include "rt/core/value.h"

namespace tables {

namespace {

constexpr std::size_t kKeyWidth = 6;

// True for an empty text as well, which lets "1020." count as whole.
bool allOf(std::string_view text, std::string_view characters) {
  return std::all_of(text.begin(), text.end(),
                     [characters](char c) { return characters.find(c) != std::string_view::npos; });
}

}  // namespace

std::string typedArticleKey(std::string_view typed) {
  const std::string text = rt::trim(typed);
  // A point or comma with nothing but zeros after it leaves a whole number.
  const std::size_t separator = text.find_first_of(".,");
  const std::string_view digits = std::string_view(text).substr(0, separator);
  const bool whole = separator == std::string::npos || allOf(std::string_view(text).substr(separator + 1), "0");
  if (digits.empty() || !whole || !allOf(digits, "0123456789")) return std::string(typed);
  // For "000" no other digit is found, so the last zero is kept and the key is "0" with five
  // blanks.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  const std::string_view number = digits.substr(first);
  if (number.size() > kKeyWidth) return std::string(typed);
  return rt::padRight(number, kKeyWidth);
}

std::string articleNumberFault(std::string_view typed) {
  const std::string text = rt::trim(typed);
  if (text.empty() || !allOf(text.substr(0, 1), "0123456789")) return {};
  // A changed text means a key was made. "999999" is its own key and needs the digit test to pass.
  if (typedArticleKey(text) != text || allOf(text, "0123456789")) return {};
  return "Die Artikel-Nr. " + text + " ist keine ganze Zahl.";
}

}  // namespace tables
