/*
 * Prepares the reports for a test and turns the bytes recorded by the line printer into comparable
 * text. The constructor registers the routines and then loads the settings. sheets() cuts the
 * bytes into pages and lines, merges overprinted passes and converts to UTF-8; TearDown() uses it
 * to check the width, and columns() builds lines in the same form.
 */
#include "reports/reports_testing.h"

#include <sstream>

#include "print/registration.h"
#include "reports/reports.h"
#include "rt/core/codepage.h"
#include "rt/core/value.h"
#include "shell/shell.h"

namespace reports::testing {

ReportTest::ReportTest() {
  shell::registerRoutines();
  print::registerPrint();
  registerRoutines();
  loadSettings();
}

void ReportTest::TearDown() {
  // Measured in CP850, where a character is one byte; in UTF-8 an umlaut would count twice.
  for (const Lines& sheet : sheets())
    for (const std::string& line : sheet)
      EXPECT_LE(rt::utf8ToCp850(rt::trimRight(line)).size(), 80u) << "past the paper's edge: " << line;
  shell::testing::ShellTest::TearDown();
}

void ReportTest::loadSettings(const tables::Record& fields) {
  // An empty record leaves the stored settings as they are and only loads them again.
  if (!fields.empty()) setSettings(fields);
  shell::EUROV();
}

namespace {

// A line as the paper shows it: what follows a carriage return is printed
// over it, blanks leaving what stands.
std::string overprinted(std::string_view line) {
  // Example: "ABC\r  X" gives "ABX", because the blanks of the second pass leave A and B standing.
  std::string paper;
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = std::min(line.find('\r', start), line.size());
    const std::string_view pass = line.substr(start, end - start);
    if (paper.size() < pass.size()) paper.resize(pass.size(), ' ');
    for (std::size_t i = 0; i < pass.size(); ++i)
      if (pass[i] != ' ') paper[i] = pass[i];
    start = end + 1;
  }
  return paper;
}

}  // namespace

std::vector<ReportTest::Lines> ReportTest::sheets() const {
  std::vector<Lines> pages;
  std::istringstream bytes(recorder_->lineBytes());
  // Text after the last form feed counts as a sheet only if there is some, so a closing form feed
  // adds no empty page.
  for (std::string sheet; std::getline(bytes, sheet, '\f');) {
    Lines lines;
    // Lines are cut at CR LF first, so a carriage return left inside one means overprinting. The
    // <= keeps the empty line after a final CR LF.
    for (std::size_t start = 0; start <= sheet.size();) {
      const std::size_t end = std::min(sheet.find("\r\n", start), sheet.size());
      lines.push_back(rt::cp850ToUtf8(overprinted(std::string_view(sheet).substr(start, end - start))));
      start = end + 2;
    }
    pages.push_back(lines);
  }
  return pages;
}

std::string columns(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line;
  for (const auto& [column, utf8] : texts) {
    const std::string text = rt::utf8ToCp850(utf8);
    const std::size_t at = static_cast<std::size_t>(column);
    // Columns count from 0: "Kz" at 1 and "Nr" at 4 give " Kz Nr".
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return rt::cp850ToUtf8(rt::trimRight(line));
}

}  // namespace reports::testing
