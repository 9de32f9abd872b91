#pragma once

#include <QFont>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace rt::gui {

// A font as the system names it: point size, a dot, the family and style words,
// "10.Arial" or "12.Courier New Fett" (" 8.Arial" with the size right-aligned
// in two places, as the printer table stores it). Case does not matter.
struct FontName {
  int pointSize = 0;
  std::string family;  // as written: "Arial", "Courier New"
  bool bold = false;
  bool italic = false;

  bool operator==(const FontName&) const = default;
};

// Nothing when the text has no size before its dot, or no family.
std::optional<FontName> parseFontName(std::string_view name);
// The compound name back: "12.Courier New Fett".
std::string fontNameText(const FontName& font);

// The installed family with the same metrics as a Windows family (Arial,
// Courier New, Times New Roman); other families pass unchanged.
QString desktopFamily(std::string_view family);
// The Windows family a metric-compatible desktop family stands for, so that
// stored font names stay readable at every site.
std::string windowsFamily(const QString& family);

QFont toQFont(const FontName& font);
// Sets a part's font by its name; a name that does not parse leaves it as it was.
void setFontName(QWidget& widget, std::string_view name);

}  // namespace rt::gui
