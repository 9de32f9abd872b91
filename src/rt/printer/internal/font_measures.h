#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "rt/printer/font.h"
#include "rt/printer/internal/glyph_table.h"

namespace rt::printer {

// How a text goes into its columns: narrowed by a factor where it is wider
// than they are, and its width as drawn.
struct Setting {
  double narrowing = 1;
  double width = 0;
};

// A font as drawn, with its measures; a list prints in a few fonts, each
// made once.
struct Measured {
  QFont font;
  QFontMetricsF metrics;
  FontCell cell;
  GlyphTable glyphs;
};

// The fonts of a page surface measured on its device, so that every surface
// sets a text into the same widths at the same resolution.
class FontMeasures {
 public:
  explicit FontMeasures(const QPaintDevice& device) : device_(device) {}

  const Measured& measured(const Font& font) const;
  // The installed family a face is drawn with.
  std::string family(std::string_view face) const;
  // A text's natural advance in device pixels, unshaped where the font's
  // glyph table spells it.
  static double advance(const Measured& kept, std::string_view cp850);
  // A text of `characters` whose natural advance is in device pixels.
  Setting setting(double advance, std::size_t characters, double pitch) const;

 private:
  const QPaintDevice& device_;
  mutable std::map<std::string, std::string, std::less<>> families_;
  mutable std::map<std::tuple<std::string, double, bool, bool>, Measured> fonts_;
};

QString toQt(std::string_view cp850);

}  // namespace rt::printer
