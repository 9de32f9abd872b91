#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// The texts on the current page at their row and column, in their font, so
// that a text drawn over itself, as a line printer strikes it twice, prints
// once. A page takes its texts mostly in order: each is kept in one buffer
// for the page, and found by its place.
class StruckTexts {
 public:
  // False where the same text in the same font stands at the place already.
  [[nodiscard]] bool strike(int row, int column, std::string_view text, std::string_view font);
  void clear();

 private:
  struct Struck {
    int row;
    int column;
    std::uint32_t at;
    std::uint32_t textSize;
    std::uint32_t fontSize;
  };
  void keep(std::vector<Struck>::iterator at, int row, int column, std::string_view text, std::string_view font);
  std::string_view textOf(const Struck& struck) const;
  std::string_view fontOf(const Struck& struck) const;

  std::vector<Struck> places_;  // by row and column, in the order struck
  std::string kept_;
};

}  // namespace print
