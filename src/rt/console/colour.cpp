/*
 * Turns colour texts into attribute bytes and back. ColourSet::apply splits a string at its commas
 * and passes each part that is not blank to parseColourPair, which reads the two sides of the
 * slash; text() goes the other way through colourPairText.
 */
#include "rt/console/colour.h"

#include <array>

namespace rt::console {

namespace {

// Indexed by the bits parseSide sets, blue 1, green 2 and red 4, so the order must not change:
// "BG" stands at 3, "W" at 7.
constexpr std::array<const char*, 8> kLetters = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

struct Side {
  int colour = 0;
  bool hidden = false;
};

// The bits are or-ed together, so "GB" gives 3 just as "BG" does. Signs and blanks are passed over
// here.
Side parseSide(std::string_view letters) {
  Side side;
  for (char c : letters) {
    switch (c) {
      case 'B':
      case 'b': side.colour |= 1; break;
      case 'G':
      case 'g': side.colour |= 2; break;
      case 'R':
      case 'r': side.colour |= 4; break;
      case 'W':
      case 'w': side.colour |= 7; break;
      case 'X':
      case 'x': side.hidden = true; break;
      default: break;
    }
  }
  return side;
}

}  // namespace

Attribute parseColourPair(std::string_view pair) {
  // Both signs count wherever they stand in the pair. "W/B*" gives background 1 + 8 = 9 and
  // foreground 7, so 0x97.
  bool brightForeground = pair.find('+') != std::string_view::npos;
  bool brightBackground = pair.find('*') != std::string_view::npos;
  std::size_t slash = pair.find('/');
  Side foreground = parseSide(pair.substr(0, slash));
  Side background = slash == std::string_view::npos ? Side{} : parseSide(pair.substr(slash + 1));
  int bg = background.colour | (brightBackground ? 8 : 0);
  // Hidden takes over the bright bit of the background too, or the text would still show on a
  // bright one.
  int fg = foreground.hidden ? bg : foreground.colour | (brightForeground ? 8 : 0);
  return static_cast<Attribute>(bg << 4 | fg);
}

std::string colourPairText(Attribute attribute) {
  std::string text = kLetters[attribute & 7];
  if (attribute & 0x08) text += '+';
  text += '/';
  text += kLetters[attribute >> 4 & 7];
  if (attribute & 0x80) text += '*';
  return text;
}

void ColourSet::apply(std::string_view text) {
  Attribute* pairs[] = {&standard, &enhanced, &border, &background, &unselected};
  for (Attribute* pair : pairs) {
    std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    // A part of blanks only keeps the old pair. A text that ends early leaves the pairs after it
    // alone, and anything past the fifth is ignored.
    if (part.find_first_not_of(' ') != std::string_view::npos) *pair = parseColourPair(part);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

std::string ColourSet::text() const {
  return colourPairText(standard) + "," + colourPairText(enhanced) + "," + colourPairText(border) + "," +
         colourPairText(background) + "," + colourPairText(unselected);
}

}  // namespace rt::console
