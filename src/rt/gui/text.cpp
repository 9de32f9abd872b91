/*
 * Converts text one character at a time between CP850 bytes and Qt's UTF-16.
 */
#include "rt/gui/text.h"

#include "rt/core/codepage.h"

namespace rt::gui {

QString toQt(std::string_view cp850) {
  QString text;
  text.reserve(static_cast<qsizetype>(cp850.size()));
  for (char byte : cp850) text += QChar(static_cast<char16_t>(cp850ToUnicode(static_cast<unsigned char>(byte))));
  return text;
}

std::string fromQt(const QString& text) {
  std::string cp850;
  cp850.reserve(static_cast<std::size_t>(text.size()));
  // A character stored as a surrogate pair counts as two here and gives two bytes.
  for (QChar c : text) cp850 += static_cast<char>(unicodeToCp850(c.unicode()));
  return cp850;
}

QString mnemonicCaption(std::string_view cp850) {
  QString caption = toQt(cp850);
  // Must come before the next replacement, which would otherwise have its new "&" doubled: "~A &
  // B" becomes "&A && B".
  caption.replace(u'&', QStringLiteral("&&"));
  caption.replace(u'~', u'&');
  return caption;
}

}  // namespace rt::gui
