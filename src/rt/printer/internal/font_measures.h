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
#include "rt/printer/page_surface.h"

namespace rt::printer {

// How a text goes into its columns: narrowed by a factor where it is wider
// than they are (widened where a fixed-pitch text is narrower), and its width
// as drawn.
struct Setting {
  double narrowing = 1;
  double width = 0;
  // Whether the font's glyph table spells the text: a glyph a character.
  bool spelled = false;
};

// A font as drawn, with its measures; a list prints in a few fonts, each
// made once.
// Its size is a whole number of the device's pixels, never below the size
// asked, and its widths are narrowed back to what the size asked gives, so
// that a text made to fit its room keeps to it.
struct Measured {
  QFont font;
  QFontMetricsF metrics;
  // The cell's width already narrowed back.
  FontCell cell;
  GlyphTable glyphs;
  // The size asked against the pixels drawn, up to 1.
  double narrowing = 1;
};

// The fonts of a page surface measured on its device, so that every surface
// sets a text into the same widths at the same resolution.
class FontMeasures {
 public:
  explicit FontMeasures(const QPaintDevice& device) : device_(device) {}

  const Measured& measured(const Font& font) const;
  // The installed family a face is drawn with.
  std::string family(std::string_view face) const;
  // How a text in the font goes into columns of the pitch: its natural
  // advance unshaped where the font's glyph table spells it, narrowed by the
  // font's narrowing.
  Setting setting(const Font& font, std::string_view cp850, double pitch) const;

 private:
  const QPaintDevice& device_;
  mutable std::map<std::string, std::string, std::less<>> families_;
  mutable std::map<std::tuple<std::string, double, bool, bool>, Measured> fonts_;
};

// A page surface that measures its fonts on its device; the device may be
// made after it, as it is first used for a measure.
class MeasuredSurface : public PageSurface {
 public:
  std::string family(std::string_view face) const override { return measures_.family(face); }
  FontCell cell(const Font& font) const override {
    FontCell cell = measures_.measured(font).cell;
    cell.width *= font.narrowing;
    return cell;
  }
  double width(const Font& font, std::string_view text, double pitch) const override {
    return measures_.setting(font, text, pitch).width;
  }

 protected:
  explicit MeasuredSurface(const QPaintDevice& device) : measures_(device) {}

  FontMeasures measures_;
};

QString toQt(std::string_view cp850);

}  // namespace rt::printer
