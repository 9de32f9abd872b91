/*
 * Takes a font name apart into size, family and style, and picks the face to draw with. The size
 * is cut off the front, the style words are found in an upper-case copy, and what lies between is
 * the family. A name that gives no usable size or family ends in a Printer error.
 */
#include "rt/printer/font.h"

#include <array>
#include <cctype>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace rt::printer {

using namespace rt::literals;

namespace {

constexpr double kLargestPoints = 200;

// Compared with the whole family in upper case, so the keys must be upper case too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTwins = {{
    {"COURIER NEW", "Liberation Mono"},
    {"COURIER", "Liberation Mono"},
    {"TIMES NEW ROMAN", "Liberation Serif"},
    {"ARIAL", "Liberation Sans"},
}};

[[noreturn]] void reject(std::string_view name, std::string_view why) {
  throw Error(Error::Kind::Printer, "Schrift", std::string(why), std::string(name));
}

// Where the style words begin: at a word "FETT..." or "KURS...".
std::size_t styleStart(const std::string& upperName) {
  // The first word starts at 0, each later one after a space. "COURIER NEW FETT" gives 11, the
  // space before "FETT".
  for (std::size_t at = 0; at < upperName.size(); at = upperName.find(' ', at + 1)) {
    std::string_view word = std::string_view(upperName).substr(upperName[at] == ' ' ? at + 1 : at);
    if (word.starts_with("FETT") || word.starts_with("KURS")) return at;
  }
  return std::string::npos;
}

}  // namespace

Font parseFont(std::string_view name) {
  Font font;
  font.name = trim(name).empty() ? std::string(kDefaultFont) : trim(name);
  std::string_view rest = font.name;

  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  // Digits count as a size only before a dot: "12 Arial" stays whole as the family, at the default
  // 12 points.
  if (digits > 0 && digits < rest.size() && rest[digits] == '.') {
    font.points = parseNumber(rest.substr(0, digits));
    rest.remove_prefix(digits + 1);
  }
  if (font.points < 1 || font.points > kLargestPoints) reject(name, "unmögliche Schriftgröße"_cp850);

  std::string familyAndStyle = trim(rest);
  std::string upperName = upper(familyAndStyle);
  std::size_t style = styleStart(upperName);
  // The position comes from the upper-case copy, so upper() must keep the length. Without a style
  // it is npos, which takes the whole name.
  font.family = trim(std::string_view(familyAndStyle).substr(0, style));
  if (font.family.empty()) reject(name, "keine Schriftart genannt");
  if (style != std::string::npos) {
    // The order of the style words does not matter, and both may be given.
    std::string words = " " + upperName.substr(style);
    font.bold = words.find(" FETT") != std::string::npos;
    font.italic = words.find(" KURS") != std::string::npos;
  }

  // Stands unless a twin is found below.
  font.face = font.family;
  std::string upperFamily = upper(font.family);
  for (const auto& [family, twin] : kTwins)
    if (upperFamily == family) font.face = twin;
  return font;
}

}  // namespace rt::printer
