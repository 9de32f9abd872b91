#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>

#include <array>
#include <string_view>

namespace rt::printer {

// The glyphs of a fixed-pitch font for the 256 CP850 characters, so that a
// text in it is measured and drawn without shaping it each time: in such a
// font shaping gives every character its own glyph and advance, and that is
// checked once against the shaped advance of all of them. A proportional font
// (its pairs may be kerned) spells nothing, nor does a text with a character
// the font lacks, which shaping takes from another font.
class GlyphTable {
 public:
  // The font as resolved for the device, and its measures there.
  GlyphTable(const QFont& font, const QFontMetricsF& metrics);

  bool spells(std::string_view cp850) const;
  // In device pixels; only for a text the table spells.
  double advance(std::string_view cp850) const;
  // Only for a character the table spells.
  quint32 glyph(char cp850) const { return glyphs_[static_cast<unsigned char>(cp850)]; }
  const QRawFont& rawFont() const { return raw_; }

 private:
  friend class GlyphRow;

 private:
  QRawFont raw_;
  // Glyph 0 is the font's "missing" glyph: a character it lacks.
  std::array<quint32, 256> glyphs_{};
  std::array<double, 256> advances_{};
};

// The texts of one font on one baseline, gathered as they are drawn and put
// on the page as one run of glyphs, each where its own text puts it: a PDF
// writer's cost goes more by the run than by the glyph.
class GlyphRow {
 public:
  // Whether a text of the table's font at that baseline goes on this row.
  bool takes(const GlyphTable& table, double baseline) const;
  // A text the table spells, its baseline starting at the point, in device pixels.
  void add(const GlyphTable& table, QPointF at, std::string_view cp850);
  bool empty() const { return glyphs_.isEmpty(); }
  double baseline() const { return baseline_; }
  // The glyphs from the row's origin (0, baseline) on; the row is empty after.
  QGlyphRun take();

 private:
  const GlyphTable* table_ = nullptr;
  double baseline_ = 0;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

}  // namespace rt::printer
