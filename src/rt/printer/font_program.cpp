/*
 * Builds the font file a PDF embeds from the tables of a QRawFont. fontProgram goes by the outline
 * table it finds: trueType cuts glyf to the used glyphs and rewrites loca and head to match, while
 * openType repacks the tables as they are. Both end in sfnt, which writes the directory and the
 * padded tables. Numbers are read through bounds-checked big-endian readers, so a truncated table
 * yields zeros.
 */
#include "rt/printer/internal/font_program.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rt::printer {

namespace {

using Table = std::pair<const char*, QByteArray>;

void putUint16(QByteArray& out, unsigned value) {
  out.append(static_cast<char>(value >> 8));
  out.append(static_cast<char>(value));
}

void putUint32(QByteArray& out, unsigned value) {
  putUint16(out, value >> 16);
  putUint16(out, value & 0xffff);
}

void setUint16(QByteArray& table, int at, unsigned value) {
  table[at] = static_cast<char>(value >> 8);
  table[at + 1] = static_cast<char>(value);
}

// The sum wraps modulo 2^32. A last word cut short counts as if filled with zeros, which matches
// the padding sfnt adds.
unsigned checksum(const QByteArray& table) {
  unsigned sum = 0;
  for (int at = 0; at < table.size(); at += 4) sum += tableUint32(table, at);
  return sum;
}

// The tables in tag order, each on a four-byte boundary.
QByteArray sfnt(unsigned version, std::vector<Table> tables) {
  // A table the font lacks comes as an empty array and must go before the count is taken, or the
  // directory would list it.
  std::erase_if(tables, [](const Table& table) { return table.second.isEmpty(); });
  std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return qstrcmp(a.first, b.first) < 0; });
  const auto count = static_cast<unsigned>(tables.size());
  unsigned power = 1;
  unsigned log = 0;
  // Finds the largest power of two not above count, for the directory's search fields: nine tables
  // give power 8 and log 3, so 128, 3 and 144 - 128 = 16 are written.
  while (power * 2 <= count) {
    power *= 2;
    ++log;
  }
  QByteArray out;
  putUint32(out, version);
  putUint16(out, count);
  putUint16(out, power * 16);
  putUint16(out, log);
  putUint16(out, count * 16 - power * 16);
  unsigned offset = 12 + 16 * count;
  for (const auto& [tag, table] : tables) {
    out.append(tag, 4);
    putUint32(out, checksum(table));
    putUint32(out, offset);
    putUint32(out, static_cast<unsigned>(table.size()));
    // The directory holds the true length, but the next offset is rounded up to four, just as the
    // padding below does it: 13 bytes move it by 16.
    offset += (static_cast<unsigned>(table.size()) + 3) & ~3u;
  }
  for (const auto& [tag, table] : tables) {
    out.append(table);
    out.append((4 - table.size() % 4) % 4, '\0');
  }
  return out;
}

// Where each glyph's outline lies in glyf: numGlyphs + 1 offsets.
std::vector<unsigned> glyphOffsets(const QByteArray& loca, bool longOffsets, unsigned glyphs) {
  std::vector<unsigned> offsets(glyphs + 1);
  for (unsigned glyph = 0; glyph <= glyphs; ++glyph)
    offsets[glyph] = longOffsets ? tableUint32(loca, static_cast<int>(glyph * 4))
                                 : tableUint16(loca, static_cast<int>(glyph * 2)) * 2;
  return offsets;
}

// The glyphs a composite outline is built of.
void addComponents(const QByteArray& glyf, unsigned start, unsigned end, std::vector<bool>& keep,
                   std::vector<unsigned>& pending) {
  // A negative contour count marks a composite. The caller passes start below end, so the
  // subtraction cannot wrap.
  if (end - start < 10 || tableInt16(glyf, static_cast<int>(start)) >= 0) return;
  constexpr unsigned kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXyScale = 0x0040, kTwoByTwo = 0x0080;
  unsigned at = start + 10;
  unsigned flags = kMore;
  while ((flags & kMore) && at + 4 <= end) {
    flags = tableUint16(glyf, static_cast<int>(at));
    const unsigned part = tableUint16(glyf, static_cast<int>(at + 2));
    // Marking a part before queueing it lets each glyph in once at most, so composites that refer
    // to each other cannot loop forever.
    if (part < keep.size() && !keep[part]) {
      keep[part] = true;
      pending.push_back(part);
    }
    // Steps over flags and glyph id, the two arguments and the optional scale: with kWords and
    // kScale set, 4 + 4 + 2 = 10 bytes.
    at += 4 + ((flags & kWords) ? 4 : 2);
    at += (flags & kScale) ? 2 : (flags & kXyScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
  }
}

FontProgram trueType(const QRawFont& font, const std::vector<bool>& used) {
  QByteArray head = font.fontTable("head");
  const QByteArray maxp = font.fontTable("maxp");
  const QByteArray loca = font.fontTable("loca");
  const QByteArray glyf = font.fontTable("glyf");
  const unsigned glyphs = tableUint16(maxp, 4);
  // The writes to head further down reach byte 51, so a shorter table ends here with no outlines.
  if (head.size() < 54 || loca.isEmpty() || glyphs == 0) return {};
  const std::vector<unsigned> offsets = glyphOffsets(loca, tableInt16(head, 50) == 1, glyphs);

  std::vector<bool> keep(glyphs, false);
  std::vector<unsigned> pending{0};
  keep[0] = true;
  for (unsigned glyph = 1; glyph < glyphs && glyph < used.size(); ++glyph)
    if (used[glyph]) {
      keep[glyph] = true;
      pending.push_back(glyph);
    }
  while (!pending.empty()) {
    const unsigned glyph = pending.back();
    pending.pop_back();
    const unsigned end = std::min<unsigned>(offsets[glyph + 1], glyf.size());
    if (offsets[glyph] < end) addComponents(glyf, offsets[glyph], end, keep, pending);
  }

  QByteArray cutGlyf;
  QByteArray cutLoca;
  // A dropped glyph still gets a loca entry, equal to the next one, which reads as an empty
  // outline. The ids stay, and with them the part ids inside copied composites.
  for (unsigned glyph = 0; glyph < glyphs; ++glyph) {
    putUint32(cutLoca, static_cast<unsigned>(cutGlyf.size()));
    const unsigned end = std::min<unsigned>(offsets[glyph + 1], glyf.size());
    if (!keep[glyph] || offsets[glyph] >= end) continue;
    cutGlyf.append(glyf.constData() + offsets[glyph], end - offsets[glyph]);
    cutGlyf.append((4 - cutGlyf.size() % 4) % 4, '\0');
  }
  putUint32(cutLoca, static_cast<unsigned>(cutGlyf.size()));
  // Bytes 8 to 11 hold the source font's checksum adjustment, no longer true after the cut. The
  // field at byte 50 becomes 1 because cutLoca has 32-bit offsets.
  setUint16(head, 8, 0);
  setUint16(head, 10, 0);
  setUint16(head, 50, 1);
  return {FontProgram::Outlines::TrueType, sfnt(0x00010000, {{"head", head},
                                                             {"hhea", font.fontTable("hhea")},
                                                             {"hmtx", font.fontTable("hmtx")},
                                                             {"maxp", maxp},
                                                             {"cvt ", font.fontTable("cvt ")},
                                                             {"fpgm", font.fontTable("fpgm")},
                                                             {"prep", font.fontTable("prep")},
                                                             {"loca", cutLoca},
                                                             {"glyf", cutGlyf}})};
}

FontProgram openType(const QRawFont& font) {
  std::vector<Table> tables;
  for (const char* tag : {"CFF ", "head", "hhea", "hmtx", "maxp", "OS/2", "name", "cmap", "post"})
    tables.emplace_back(tag, font.fontTable(tag));
  return {FontProgram::Outlines::Cff, sfnt(0x4f54544f, std::move(tables))};
}

}  // namespace

int tableInt16(const QByteArray& table, int at) { return static_cast<std::int16_t>(tableUint16(table, at)); }

unsigned tableUint16(const QByteArray& table, int at) {
  if (at < 0 || at + 2 > table.size()) return 0;
  return static_cast<unsigned char>(table[at]) << 8 | static_cast<unsigned char>(table[at + 1]);
}

unsigned tableUint32(const QByteArray& table, int at) {
  if (at < 0 || at + 4 > table.size()) {
    // Near the end, the bytes that exist keep their place and the rest count as zero: AB CD left
    // at the end reads as 0xABCD0000.
    unsigned value = 0;
    for (int i = 0; i < 4; ++i)
      value = value << 8 | (at + i >= 0 && at + i < table.size() ? static_cast<unsigned char>(table[at + i]) : 0u);
    return value;
  }
  return tableUint16(table, at) << 16 | tableUint16(table, at + 2);
}

FontProgram fontProgram(const QRawFont& font, const std::vector<bool>& used) {
  if (!font.fontTable("glyf").isEmpty()) return trueType(font, used);
  if (!font.fontTable("CFF ").isEmpty()) return openType(font);
  return {};
}

}  // namespace rt::printer
