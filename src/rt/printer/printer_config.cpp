/*
 * Turns the text of the printer configuration into port settings and a PDF folder. Reading the
 * file only fetches its text; the parser goes through it line by line and skips what it cannot use
 * without an error. The default for LPT1 is not stored in the map but supplied on lookup.
 */
#include "rt/printer/printer_config.h"

#include <fstream>
#include <sstream>

#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "rt/os/paths.h"
#include "rt/printer/printers.h"

namespace rt::printer {

namespace {

// Splits at blanks and tabs outside double quotes. Quotes may open in mid-word: a"b c"d becomes
// the one argument ab cd.
std::vector<std::string> splitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  bool inArgument = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts an argument, so "" yields an empty one instead of vanishing.
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  // The last argument has no blank after it; an unclosed quote also ends here, with the rest of
  // the line inside it.
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\t')) line.pop_back();
  return trim(line);
}

}  // namespace

PortSetting PrinterConfig::port(std::string_view name) const {
  if (auto it = ports.find(std::string(name)); it != ports.end()) return it->second;
  if (name == "LPT1") return {{}, {"lp", "-o", "raw"}};
  return {};
}

PrinterConfig parsePrinterConfig(std::string_view text) {
  PrinterConfig config;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    line = withoutLineEnd(line);
    if (line.empty() || line[0] == '#') continue;
    // The first equals sign divides the line, so the value may contain more of them.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = upper(trim(line.substr(0, eq)));
    std::string value = trim(line.substr(eq + 1));
    // "LPT1=" therefore leaves the spool default in force rather than clearing it.
    if (value.empty()) continue;
    if (key == "PDF") {
      config.pdfFolder = value;
    } else if (auto port = portName(key)) {
      // A later line for the same port replaces the earlier one.
      config.ports[*port] = value[0] == '|' ? PortSetting{{}, splitArguments(value.substr(1))} : PortSetting{value, {}};
    }
  }
  return config;
}

PrinterConfig readPrinterConfig() {
  std::ifstream file(rt::os::root() / "printer.conf", std::ios::binary);
  std::stringstream text;
  // With no file to read, the text stays empty and parsing it gives the defaults.
  text << file.rdbuf();
  return parsePrinterConfig(text.str());
}

}  // namespace rt::printer
