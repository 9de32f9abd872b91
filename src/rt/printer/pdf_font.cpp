/*
 * Turns a QRawFont into the objects of an embedded PDF font. One PdfFont serves all sizes of a
 * face: each size has its own widths and font object, while program, descriptor and character map
 * are shared. Text is encoded by glyph number, so used_ and characters_ are indexed by glyph and
 * decide what goes into the subset, the widths and the map back to text. write() must wait until
 * all glyphs are marked and each size has its object number.
 */
#include "rt/printer/internal/pdf_font.h"

#include <QString>

#include <cstdint>
#include <cstdio>

#include "rt/printer/internal/font_program.h"

namespace rt::printer {

namespace {

// The PostScript name from the name table, else one made of family and style.
QByteArray postScriptName(const QRawFont& raw) {
  const QByteArray names = raw.fontTable("name");
  const unsigned count = tableUint16(names, 2);
  const unsigned strings = tableUint16(names, 4);
  QString found;
  for (unsigned record = 0; record < count && found.isEmpty(); ++record) {
    // A header of 6 bytes is followed by records of 12, so record 2 starts at byte 30.
    const int at = 6 + static_cast<int>(record) * 12;
    const unsigned platform = tableUint16(names, at);
    // Name number 6 is the PostScript name; the others are passed over.
    if (tableUint16(names, at + 6) != 6) continue;
    const int length = static_cast<int>(tableUint16(names, at + 8));
    const int offset = static_cast<int>(strings + tableUint16(names, at + 10));
    // A record that points past the end of the table is ignored, and the search goes on.
    if (offset + length > names.size()) continue;
    // Platforms 0 and 3 store big-endian UTF-16, platform 1 single bytes, read here as Latin-1.
    // Any other platform leaves the name empty, so the loop continues.
    if (platform == 3 || platform == 0) {
      for (int i = 0; i + 1 < length; i += 2) found += QChar(tableUint16(names, offset + i));
    } else if (platform == 1) {
      found = QString::fromLatin1(names.constData() + offset, length);
    }
  }
  if (found.isEmpty()) found = raw.familyName() + '-' + raw.styleName();
  QByteArray name;
  // Keeps printable ASCII apart from the characters that would end or alter a PDF name. Spaces go
  // as well: Courier New-Bold becomes CourierNew-Bold.
  for (QChar c : found)
    if (c.unicode() > 32 && c.unicode() < 127 && !QByteArray("()<>[]{}/%#").contains(static_cast<char>(c.unicode())))
      name += static_cast<char>(c.unicode());
  return name.isEmpty() ? QByteArray("Font") : name;
}

void appendHex4(QByteArray& out, unsigned value) {
  char text[8];
  // Always four digits: 0x41 becomes 0041.
  std::snprintf(text, sizeof text, "%04X", value & 0xffff);
  out.append(text, 4);
}

void appendUtf16(QByteArray& out, char32_t character) {
  // Characters beyond 0xFFFF take two units: 1F600 is written as D83DDE00.
  if (QChar::requiresSurrogates(character)) {
    appendHex4(out, QChar::highSurrogate(character));
    appendHex4(out, QChar::lowSurrogate(character));
  } else {
    appendHex4(out, character);
  }
}

// The six capitals before a subset's name, which tell readers that it holds
// only some of the font's glyphs: made from those glyphs, so that the same
// print comes out the same.
QByteArray subsetTag(const std::vector<bool>& used) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t glyph = 0; glyph < used.size(); ++glyph)
    if (used[glyph])
      for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (glyph >> shift) & 0xff;
        hash *= 1099511628211ull;
      }
  QByteArray tag(6, 'A');
  for (char& letter : tag) {
    // Takes base-26 digits from the low end: a hash of 27 would give BBAAAA.
    letter = static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

}  // namespace

PdfFont::PdfFont(const QRawFont& raw) : raw_(raw) {
  const QByteArray head = raw.fontTable("head");
  // Embedding needs a complete head table, which is 54 bytes long, and outlines in one of the two
  // formats.
  embeddable_ = head.size() >= 54 && (!raw.fontTable("glyf").isEmpty() || !raw.fontTable("CFF ").isEmpty());
  // The fallback also keeps write() from dividing by zero.
  unitsPerEm_ = tableUint16(head, 18) ? tableUint16(head, 18) : 1000;
  // A font without tables still names its glyphs' characters, by any id.
  const unsigned glyphs = embeddable_ ? tableUint16(raw.fontTable("maxp"), 4) : 0x10000;
  used_.assign(glyphs, false);
  characters_.assign(glyphs, 0);
  name_ = postScriptName(raw);
}

int PdfFont::size(const QRawFont& raw) {
  for (std::size_t size = 0; size < sizes_.size(); ++size)
    if (sizes_[size].raw.pixelSize() == raw.pixelSize()) return static_cast<int>(size);
  // New sizes are only appended, so an index handed out earlier stays valid. The -1 says that no
  // object number has been set yet.
  sizes_.push_back({raw, -1, {}});
  return static_cast<int>(sizes_.size()) - 1;
}

double PdfFont::width(int size, quint32 glyph) const {
  const Size& at = sizes_[size];
  // A width of -1 has not been asked for yet. The list grows to the font's glyph count at once, or
  // further for a glyph number beyond it.
  if (glyph >= at.widths.size()) at.widths.resize(std::max<std::size_t>(glyph + 1, used_.size()), -1);
  double& width = at.widths[glyph];
  if (width < 0) {
    QPointF advance;
    at.raw.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
    // In thousandths of the font size, as PDF widths are: an advance of 7.2 at a pixel size of 12
    // gives 600.
    width = advance.x() * 1000 / at.raw.pixelSize();
  }
  return width;
}

QByteArray PdfFont::widths(int size) const {
  QByteArray out = "[";
  for (std::size_t glyph = 0; glyph < used_.size();) {
    if (!used_[glyph]) {
      ++glyph;
      continue;
    }
    out += QByteArray::number(static_cast<qulonglong>(glyph)) + '[';
    // Neighbouring glyphs share one entry, opened by the number of the first. Used glyphs 3, 4 and
    // 7 give one entry starting at 3 with two widths and another starting at 7 with one.
    for (; glyph < used_.size() && used_[glyph]; ++glyph) {
      appendNumber(out, width(size, static_cast<quint32>(glyph)));
      out += ' ';
    }
    out += "]\n";
  }
  return out + ']';
}

QByteArray PdfFont::toUnicode() const {
  const std::vector<char32_t> characters = this->characters();
  std::vector<std::size_t> mapped;
  // Glyphs without a known character are left out, as a zero would map them to a null character.
  for (std::size_t glyph = 0; glyph < used_.size(); ++glyph)
    if (used_[glyph] && characters[glyph] != 0) mapped.push_back(glyph);
  QByteArray out =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
  // A block maps at most a hundred codes.
  for (std::size_t start = 0; start < mapped.size(); start += 100) {
    // With 250 mapped glyphs the blocks hold 100, 100 and 50.
    const std::size_t end = std::min(mapped.size(), start + 100);
    out += QByteArray::number(static_cast<qulonglong>(end - start)) + " beginbfchar\n";
    for (std::size_t i = start; i < end; ++i) {
      out += '<';
      // Glyph 36 standing for A is written as <0024><0041>.
      appendHex4(out, static_cast<unsigned>(mapped[i]));
      out += "><";
      appendUtf16(out, characters[mapped[i]]);
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  return out + "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
}

std::vector<char32_t> PdfFont::characters() const {
  std::vector<char32_t> characters = characters_;
  bool unspelled = false;
  // Stops at the first gap. When there is none, the lookup over the whole plane below is saved.
  for (std::size_t glyph = 0; glyph < used_.size() && !unspelled; ++glyph)
    unspelled = used_[glyph] && characters[glyph] == 0;
  if (!unspelled) return characters;
  // A glyph that shaping put in for a character the text lacks (a space for
  // a control character) stands for the first character the font maps to it.
  QString plane;
  // Surrogates are left out, so every unit is a whole character and the glyph at an index belongs
  // to the character at the same index.
  for (char32_t code = 0x20; code <= 0xffff; ++code)
    if (!QChar::isSurrogate(code)) plane += QChar(static_cast<char16_t>(code));
  std::vector<quint32> glyphs(plane.size());
  int count = static_cast<int>(glyphs.size());
  if (!raw_.glyphIndexesForChars(plane.constData(), static_cast<int>(plane.size()), glyphs.data(), &count))
    return characters;
  for (int i = 0; i < count; ++i) {
    const quint32 glyph = glyphs[i];
    // Glyph 0 is the font's sign for a missing character and stands for none. Codes come in
    // ascending order and the first one stays: where 0x20 and 0xA0 share a glyph, it becomes the
    // plain space. Characters already known from the text are not replaced.
    if (glyph != 0 && glyph < used_.size() && used_[glyph] && characters[glyph] == 0)
      characters[glyph] = plane[i].unicode();
  }
  return characters;
}

void PdfFont::write(PdfFile& file) const {
  const FontProgram program = fontProgram(raw_, used_);
  const QByteArray head = raw_.fontTable("head");
  const QByteArray hhea = raw_.fontTable("hhea");
  const QByteArray post = raw_.fontTable("post");
  // Font units become thousandths of the font size: with 2048 units to the em, an ascent of 1854
  // is written as 905.273.
  const double scale = 1000.0 / unitsPerEm_;
  auto scaled = [&](int designUnits) {
    QByteArray out;
    appendNumber(out, designUnits * scale);
    return out;
  };
  // A signed fixed-point number with 16 bits of fraction. The cast to int restores the sign:
  // 0xFFF40000 is -786432, which gives -12 degrees.
  const double italicAngle = static_cast<int>(tableUint32(post, 4)) / 65536.0;
  // In the PDF's font flags 4 means symbolic, 1 fixed pitch and 64 italic, so a slanted
  // fixed-pitch font gets 69.
  unsigned flags = 4;
  if (tableUint32(post, 12) != 0) flags |= 1;
  if (italicAngle != 0) flags |= 64;

  // Reserved once, outside the loop, so that every size refers to the same descriptor, program and
  // character map.
  const int descriptor = file.reserve();
  const int fontFile = file.reserve();
  const int unicode = file.reserve();
  const bool cff = program.outlines == FontProgram::Outlines::Cff;
  // Fonts of CFF outlines go in whole.
  const QByteArray name = cff ? name_ : subsetTag(used_) + '+' + name_;
  QByteArray angle;
  appendNumber(angle, italicAngle);
  for (std::size_t size = 0; size < sizes_.size(); ++size) {
    const int descendant = file.reserve();
    // Identity-H reads each two bytes of text as a glyph number, which is how the page content
    // writes them.
    file.object(sizes_[size].number, "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                                         "/Encoding/Identity-H/DescendantFonts[" + QByteArray::number(descendant) +
                                         " 0 R]/ToUnicode " + QByteArray::number(unicode) + " 0 R>>");
    // The identity map hands glyph numbers to a TrueType program unchanged, so its subset has to
    // keep the font's own numbering. Fonts of CFF outlines take no such map. Glyphs missing from
    // the width list count as 0 wide.
    file.object(descendant, "<</Type/Font/Subtype/" + QByteArray(cff ? "CIDFontType0" : "CIDFontType2") + "/BaseFont/" +
                                name +
                                "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                                QByteArray::number(descriptor) + " 0 R" + (cff ? "" : "/CIDToGIDMap/Identity") +
                                "/DW 0/W " + widths(static_cast<int>(size)) + ">>");
  }
  file.object(descriptor, "<</Type/FontDescriptor/FontName/" + name + "/Flags " + QByteArray::number(flags) +
                              "/FontBBox[" + scaled(tableInt16(head, 36)) + ' ' + scaled(tableInt16(head, 38)) + ' ' +
                              scaled(tableInt16(head, 40)) + ' ' + scaled(tableInt16(head, 42)) + "]/ItalicAngle " +
                              angle + "/Ascent " + scaled(tableInt16(hhea, 4)) + "/Descent " +
                              scaled(tableInt16(hhea, 6)) + "/CapHeight " + scaled(tableInt16(hhea, 4)) + "/StemV " +
                              scaled(tableInt16(post, 10)) + (cff ? "/FontFile3 " : "/FontFile2 ") +
                              QByteArray::number(fontFile) + " 0 R>>");
  // Length1 is the size of the program before compression, which the stream's own length no longer
  // tells.
  if (cff)
    file.stream(fontFile, "/Subtype/OpenType", program.bytes);
  else
    file.stream(fontFile, "/Length1 " + QByteArray::number(program.bytes.size()), program.bytes);
  file.stream(unicode, "", toUnicode());
}

}  // namespace rt::printer
