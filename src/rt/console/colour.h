#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::console {

// A cell's colours as the text screen keeps them: background in the high four
// bits, foreground in the low four, bit 3 of each the bright half of the palette.
using Attribute = std::uint8_t;

// Grey on black: the shadow of boxes.
inline constexpr Attribute kShadow = 0x07;

// One pair "fg/bg" of letters N B G BG R RB GR W, "+" bright foreground, "*"
// bright background, "X" hidden (the foreground takes the background colour).
// Letters may come in either case; letters the screen does not know count as
// black.
Attribute parseColourPair(std::string_view pair);
std::string colourPairText(Attribute attribute);

// The five pairs of a colour string "standard,enhanced,border,background,unselected".
struct ColourSet {
  Attribute standard = 0x07;
  Attribute enhanced = 0x70;
  Attribute border = 0x00;
  Attribute background = 0x00;
  Attribute unselected = 0x70;

  // The pairs the text names replace these; empty or missing pairs keep theirs.
  void apply(std::string_view text);
  // All five pairs, in a form that apply() reads back to the same colours.
  std::string text() const;
};

}  // namespace rt::console
