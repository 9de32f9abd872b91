#include <string>

#include "letters/letter_parts.h"
#include "print/placeholders.h"
#include "rt/core/codepage.h"
#include "rt/core/value.h"
#include "rt/os/whole_file.h"
#include "tables/opener.h"

namespace letters {

namespace {

// A template in CP850 with CR LF line ends, also when it was written with
// bare line feeds; "" when it cannot be read.
std::string readTemplate(std::string_view file) {
  const std::string bytes =
      rt::windowsToCp850(rt::os::readWholeFile(tables::dataDirectory() + std::string(file)).value_or(""));
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
    text += bytes[i];
  }
  return text;
}

// Where the opening text ends: the first table marker, else the first amount marker.
std::size_t markerPosition(std::string_view text) {
  const std::size_t table = text.find("$Tabelle");
  return table != std::string_view::npos ? table : text.find("$Betrag");
}

}  // namespace

std::string VorText(std::string_view templateFile) {
  const std::string text = readTemplate(templateFile);
  return print::VariErsatz(rt::trimRight(std::string_view(text).substr(0, markerPosition(text))));
}

std::string NachText(std::string_view templateFile) {
  std::string text = readTemplate(templateFile);
  if (const std::size_t marker = markerPosition(text); marker != std::string::npos) {
    const std::size_t lineEnd = text.find('\n', marker);
    text = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
  }
  text = rt::trimLeft(text);
  if (text.starts_with(kCrlf)) text.erase(0, kCrlf.size());
  return print::VariErsatz(text);
}

}  // namespace letters
