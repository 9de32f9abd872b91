#include "rt/printer/internal/font_measures.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

#include "rt/core/codepage.h"
#include "rt/printer/page_geometry.h"

namespace rt::printer {

QString toQt(std::string_view cp850) { return QString::fromStdString(cp850ToUtf8(cp850)); }

const Measured& FontMeasures::measured(const Font& font) const {
  auto key = std::make_tuple(font.face, font.points, font.bold, font.italic);
  auto known = fonts_.find(key);
  if (known != fonts_.end()) return known->second;
  QFont qt(QString::fromStdString(font.face));
  // Qt would round a size between two whole pixels to the nearer, and so set
  // a text made as small as a floor allows (8 points: 133.3 pixels) below it.
  constexpr double kSlack = 1e-6;
  const double dpi = device_.logicalDpiY();
  const double asked = font.points * dpi / 72.0;
  const int pixels = std::max(1, static_cast<int>(std::ceil(asked - kSlack)));
  qt.setPixelSize(pixels);
  qt.setBold(font.bold);
  qt.setItalic(font.italic);
  qt.setHintingPreference(QFont::PreferNoHinting);
  QFontMetricsF metrics(qt, &device_);
  const double narrowing = pixels - asked < kSlack ? 1.0 : asked / pixels;
  const FontCell cell{toPageUnits(metrics.averageCharWidth(), dpi) * narrowing, toPageUnits(metrics.lineSpacing(), dpi),
                      toPageUnits(metrics.ascent(), dpi), toPageUnits(metrics.descent(), dpi)};
  return fonts_.emplace(key, Measured{qt, metrics, cell, GlyphTable(QFont(qt, &device_), metrics), narrowing})
      .first->second;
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
  const double narrowing = font.narrowing * kept.narrowing;
  const double natural = toPageUnits(advance, device_.logicalDpiX()) * narrowing;
  const double columns = pitch * static_cast<double>(cp850.size());
  // A fixed-pitch text fills its columns as on a line printer, wider too, so
  // that a rule ends where the head above its end does.
  if (pitch <= 0 || natural <= 0 || (natural <= columns && !spelled)) return {narrowing, natural, spelled};
  return {narrowing * columns / natural, columns, spelled};
}

}  // namespace rt::printer
