#pragma once

#include <string>
#include <string_view>

namespace rt::printer {

// A printer font named as point size, a dot, the family and style words:
// "12.Courier New", "12.Courier New Fett", "14.COURIER NEW Fett".
struct Font {
  std::string name;  // as given
  double points = 12;
  // The letters' width against the font's own: below 1 set narrower, as
  // high as ever.
  double narrowing = 1;
  std::string family;  // as named: "COURIER NEW"
  std::string face;    // the family drawn with: "Liberation Mono"
  bool bold = false;
  bool italic = false;
};

// The font of a blank name.
inline constexpr std::string_view kDefaultFont = "12.Courier New";

// Case-blind; the style part begins at the word "Fett" (bold) or "Kursiv"
// (italic). Courier New, Times New Roman and Arial are drawn with their
// metric twins, so that layouts keep their measures; other families are
// drawn as named. A Printer error for a name without a family or with an
// impossible size.
Font parseFont(std::string_view name);

// Font measures in 0.1 mm: the cell is the width of an average character
// and the distance from one baseline to the next.
struct FontCell {
  double width = 0;
  double height = 0;
  double ascent = 0;
  double descent = 0;
};

}  // namespace rt::printer
