#include "rt/printer/internal/font_measures.h"

#include <QFontInfo>

#include "rt/core/codepage.h"
#include "rt/printer/page_geometry.h"

namespace rt::printer {

QString toQt(std::string_view cp850) { return QString::fromStdString(cp850ToUtf8(cp850)); }

const Measured& FontMeasures::measured(const Font& font) const {
  auto key = std::make_tuple(font.face, font.points, font.bold, font.italic);
  auto known = fonts_.find(key);
  if (known != fonts_.end()) return known->second;
  QFont qt(QString::fromStdString(font.face));
  qt.setPointSizeF(font.points);
  qt.setBold(font.bold);
  qt.setItalic(font.italic);
  qt.setHintingPreference(QFont::PreferNoHinting);
  QFontMetricsF metrics(qt, &device_);
  const double dpi = device_.logicalDpiY();
  const FontCell cell{toPageUnits(metrics.averageCharWidth(), dpi), toPageUnits(metrics.lineSpacing(), dpi),
                      toPageUnits(metrics.ascent(), dpi), toPageUnits(metrics.descent(), dpi)};
  return fonts_.emplace(key, Measured{qt, metrics, cell, GlyphTable(QFont(qt, &device_), metrics)}).first->second;
}

std::string FontMeasures::family(std::string_view face) const {
  auto known = families_.find(face);
  if (known == families_.end()) {
    const std::string found = QFontInfo(QFont(QString::fromStdString(std::string(face)))).family().toStdString();
    known = families_.emplace(std::string(face), found).first;
  }
  return known->second;
}

Setting FontMeasures::setting(const Font& font, std::string_view cp850, double pitch) const {
  const Measured& kept = measured(font);
  const bool spelled = kept.glyphs.spells(cp850);
  const double advance = spelled ? kept.glyphs.advance(cp850) : kept.metrics.horizontalAdvance(toQt(cp850));
  const double natural = toPageUnits(advance, device_.logicalDpiX()) * font.narrowing;
  const double columns = pitch * static_cast<double>(cp850.size());
  // A fixed-pitch text fills its columns as on a line printer, wider too, so
  // that a rule ends where the head above its end does.
  if (pitch <= 0 || natural <= 0 || (natural <= columns && !spelled)) return {font.narrowing, natural, spelled};
  return {font.narrowing * columns / natural, columns, spelled};
}

}  // namespace rt::printer
