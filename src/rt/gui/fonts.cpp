/*
 * Turns compound font names into FontName values and back, and maps families between Windows and
 * desktop names through one table. Parsing keeps the family as written; the mapping happens later,
 * in toQFont, so a parsed name can be written back with its own family. setFontName chains the
 * steps: parse, map, apply.
 */
#include "rt/gui/fonts.h"

#include <QWidget>
#include <array>
#include <charconv>

#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "rt/gui/text.h"

namespace rt::gui {

namespace {

struct FamilyPair {
  std::string_view windows;
  const char* desktop;
};

// The first Windows family of a desktop family is the one stored names use.
constexpr std::array<FamilyPair, 5> kFamilies = {{
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
}};

constexpr std::string_view kBold = "FETT";
constexpr std::string_view kItalic = "KURSIV";

// Cuts a trailing style word off the family, whatever its case.
bool takeStyleWord(std::string& family, std::string_view word) {
  std::string upperFamily = upper(family);
  // A family made up of the style word alone is kept, so "12.Fett" names a family "Fett" rather
  // than an empty one.
  if (upperFamily.size() <= word.size() || !upperFamily.ends_with(word)) return false;
  // The offset comes from the upper-case copy but cuts the original, so both must have the same
  // length. For "Courier New Fett" it is 16 - 4 = 12, and the space at 11 proves a separate word.
  std::size_t start = upperFamily.size() - word.size();
  if (upperFamily[start - 1] != ' ') return false;
  family = trimRight(std::string_view(family).substr(0, start));
  return true;
}

}  // namespace

std::optional<FontName> parseFontName(std::string_view name) {
  std::string text = trim(name);
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string size = trim(std::string_view(text).substr(0, dot));
  FontName font;
  auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), font.pointSize);
  // The number must fill the whole text before the dot: "10x.Arial" fails although from_chars
  // reads 10 from it.
  if (error != std::errc() || end != size.data() + size.size() || font.pointSize <= 0) return std::nullopt;
  font.family = trim(std::string_view(text).substr(dot + 1));
  // Repeats until a pass cuts nothing, so the style words may stand in either order: "Arial Fett
  // Kursiv" loses Kursiv in the first pass and Fett in the second.
  for (bool found = true; found;) {
    found = false;
    if (takeStyleWord(font.family, kBold)) found = font.bold = true;
    if (takeStyleWord(font.family, kItalic)) found = font.italic = true;
  }
  if (font.family.empty()) return std::nullopt;
  return font;
}

std::string fontNameText(const FontName& font) {
  std::string text = std::to_string(font.pointSize) + "." + font.family;
  if (font.bold) text += " Fett";
  if (font.italic) text += " Kursiv";
  return text;
}

QString desktopFamily(std::string_view family) {
  std::string key = upper(trim(family));
  for (const auto& pair : kFamilies)
    if (key == upper(pair.windows)) return QString::fromLatin1(pair.desktop);
  return toQt(trim(family));
}

std::string windowsFamily(const QString& family) {
  // The first match wins, so a name need not survive the round trip: "Courier" becomes Liberation
  // Mono, which comes back as "Courier New".
  for (const auto& pair : kFamilies)
    if (family == QLatin1String(pair.desktop)) return std::string(pair.windows);
  return fromQt(family);
}

QFont toQFont(const FontName& font) {
  QFont qfont(desktopFamily(font.family), font.pointSize);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  return qfont;
}

void setFontName(QWidget& widget, std::string_view name) {
  if (auto font = parseFontName(name)) widget.setFont(toQFont(*font));
}

}  // namespace rt::gui
