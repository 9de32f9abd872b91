/*
 * Maps CP850 bytes straight to glyphs and advances, so that fixed-pitch text needs no shaping. The
 * GlyphTable constructor fills the table once, and a zero glyph makes spells refuse the text.
 * GlyphRow then gathers spelled texts: ask takes first, then add, and call take only after an add,
 * as it reads the table add stored.
 */
#include "rt/printer/internal/glyph_table.h"

#include <QFontInfo>

#include <cmath>
#include <utility>

#include "rt/core/codepage.h"

namespace rt::printer {

GlyphTable::GlyphTable(const QFont& font, const QFontMetricsF& metrics) {
  if (!QFontInfo(font).fixedPitch()) return;
  raw_ = QRawFont::fromFont(font);
  if (!raw_.isValid()) return;
  QString probe;
  double probeAdvance = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code = cp850ToUnicode(static_cast<unsigned char>(byte));
    const QString character = QString::fromUcs4(&code, 1);
    if (!character.front().isPrint()) continue;
    const QList<quint32> glyph = raw_.glyphIndexesForString(character);
    if (glyph.size() != 1 || glyph.front() == 0) continue;
    glyphs_[byte] = glyph.front();
    advances_[byte] = raw_.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics).front().x();
    probe += character;
    probeAdvance += advances_[byte];
  }
  // One shaped string of all probed characters must be as wide as their summed advances, within
  // rounding: a sum of 2200 pixels allows 0.0000022. Otherwise clearing the glyphs makes spells
  // refuse everything.
  if (probe.isEmpty() || std::abs(metrics.horizontalAdvance(probe) - probeAdvance) > 1e-9 * probeAdvance) glyphs_ = {};
}

bool GlyphTable::spells(std::string_view cp850) const {
  if (cp850.empty()) return false;
  for (char byte : cp850)
    if (glyphs_[static_cast<unsigned char>(byte)] == 0) return false;
  return true;
}

double GlyphTable::advance(std::string_view cp850) const {
  double sum = 0;
  for (char byte : cp850) sum += advances_[static_cast<unsigned char>(byte)];
  return sum;
}

bool GlyphRow::takes(const GlyphTable& table, double baseline) const {
  return empty() || (&table == table_ && baseline == baseline_);
}

// Replaces table and baseline without comparing them, so a row that holds glyphs must have passed
// takes first.
void GlyphRow::add(const GlyphTable& table, QPointF at, std::string_view cp850) {
  table_ = &table;
  baseline_ = at.y();
  double x = at.x();
  for (char byte : cp850) {
    const auto index = static_cast<unsigned char>(byte);
    glyphs_.append(table.glyphs_[index]);
    positions_.append(QPointF(x, 0));
    x += table.advances_[index];
  }
}

// Emptying both lists lets takes accept any table and baseline next.
QGlyphRun GlyphRow::take() {
  QGlyphRun run;
  run.setRawFont(table_->raw_);
  run.setGlyphIndexes(std::exchange(glyphs_, {}));
  run.setPositions(std::exchange(positions_, {}));
  return run;
}

}  // namespace rt::printer
