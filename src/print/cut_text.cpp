/*
 * Shortens a text to a column count, preferring a word boundary over a cut inside a word.
 */
#include "print/cut_text.h"

#include "rt/core/value.h"

namespace print {

std::string cutAtEnd(std::string_view text, std::size_t columns) {
  if (text.size() <= columns) return std::string(text);
  const std::string_view kept = text.substr(0, columns);
  if (text[columns] == ' ') return rt::trimRight(kept);
  // "Meier Schwiegersohn" in 12 columns: the blank at 5 keeps less than half, so the result is
  // "Meier Schwi.".
  if (const std::size_t blank = kept.rfind(' '); blank != std::string_view::npos && blank * 2 >= columns)
    return rt::trimRight(kept.substr(0, blank));
  // Without this, columns - 1 would wrap round to a huge length.
  if (columns == 0) return {};
  const std::string cut = rt::trimRight(kept.substr(0, columns - 1));
  return cut.empty() ? cut : cut + ".";
}

}  // namespace print
