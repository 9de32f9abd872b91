/*
 * Remembers which texts were struck at which place, so that a repeat of the same text in the same
 * font is reported as false and not kept again. The entries stay sorted by row, then column, and
 * point by offset into one string that holds all texts and fonts.
 */
#include "print/internal/struck_texts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace print {

bool StruckTexts::strike(int row, int column, std::string_view text, std::string_view font) {
  const auto place = std::pair(row, column);
  // Texts mostly come in the order of their places.
  if (places_.empty() || std::pair(places_.back().row, places_.back().column) < place) {
    keep(places_.end(), row, column, text, font);
    return true;
  }
  // The search lands behind the last entry of this place, so the walk backwards meets just the
  // entries there. Inserting at that point keeps the order.
  const auto after = std::upper_bound(
      places_.begin(), places_.end(), place,
      [](const auto& place, const Struck& struck) { return place < std::pair(struck.row, struck.column); });
  for (auto same = std::make_reverse_iterator(after);
       same != places_.rend() && same->row == row && same->column == column; ++same) {
    if (textOf(*same) == text && fontOf(*same) == font) return false;
  }
  keep(after, row, column, text, font);
  return true;
}

void StruckTexts::keep(std::vector<Struck>::iterator at, int row, int column, std::string_view text,
                       std::string_view font) {
  // The entry is made before the append because the string's old size is where its text will
  // start. With "Summe" and a 2-character font kept first, the next entry starts at 7.
  places_.insert(at, {row, column, static_cast<std::uint32_t>(kept_.size()), static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(font.size())});
  kept_.append(text).append(font);
}

void StruckTexts::clear() {
  places_.clear();
  kept_.clear();
}

// The view points into the shared string, so it holds only until the next text is kept or the
// store is cleared.
std::string_view StruckTexts::textOf(const Struck& struck) const {
  return std::string_view(kept_).substr(struck.at, struck.textSize);
}

std::string_view StruckTexts::fontOf(const Struck& struck) const {
  return std::string_view(kept_).substr(struck.at + struck.textSize, struck.fontSize);
}

}  // namespace print
