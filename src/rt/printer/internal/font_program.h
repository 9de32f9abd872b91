#pragma once

#include <QByteArray>
#include <QRawFont>

#include <vector>

namespace rt::printer {

// What a PDF embeds of a font, read from its tables: an sfnt of the tables
// that draw its glyphs.
struct FontProgram {
  enum class Outlines { TrueType, Cff, None };
  Outlines outlines = Outlines::None;
  QByteArray bytes;
};

// A TrueType font's glyphs cut to those used (by glyph id, with the parts
// of the composites among them), every other glyph left empty so that the
// ids stay; a font of CFF outlines whole, as OpenType.
FontProgram fontProgram(const QRawFont& font, const std::vector<bool>& used);

// Big-endian numbers of a font table; 0 past its end.
int tableInt16(const QByteArray& table, int at);
unsigned tableUint16(const QByteArray& table, int at);
unsigned tableUint32(const QByteArray& table, int at);

}  // namespace rt::printer
