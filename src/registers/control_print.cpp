#include <algorithm>

#include "print/form_values.h"
#include "print/list_line.h"
#include "print/print.h"
#include "registers/internal/order_control.h"
#include "registers/registers.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using rt::Value;

namespace {

constexpr int kTextColumn = 5;
// From its column to the page's last.
constexpr std::size_t kLineWidth = 80 - kTextColumn;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 80;

std::string caseText(const char* field) { return rt::trim(rt::db::area(tables::kCaseArea).get(field).text()); }

}  // namespace

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string> pieces = print::wrappedText(text.substr(start, end - start), width);
    if (pieces.empty()) lines.emplace_back();
    lines.insert(lines.end(), pieces.begin(), pieces.end());
    start = end + 2;
  }
  return lines;
}

bool KontrDruck(std::string_view text, QWidget*) {
  {
    const rt::db::SelectScope commands(tables::kFormPrinterArea);
    const bool epson = print::textValue(print::var::cDrucker, "HP").starts_with("EP");
    static_cast<void>(print::readPrinterCommands(epson ? print::PrinterKind::Epson : print::PrinterKind::Hp));
  }
  return print::printRetrying([text] {
    print::Drucker_anW(2);
    const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    print::Sage(2, 5,
                Value(std::string("Kontrollübersicht für Auftrag "_cp850) + print::caseNumberText() +
                      "   - gedruckt am: " + rt::today().text()));
    // On the page the lines stay whole, all set narrower alike where the
    // longest needs it, so that every figure stays under its head; a line
    // printer cannot narrow them and wraps them instead, the case's rows
    // (a long contact's) as the statement's, moving the rows below down.
    const bool onPage = print::sageOnPage();
    const std::size_t width = onPage ? std::string_view::npos : kLineWidth;
    int row = 3;
    for (const std::string& caseRow :
         {"Verstorbener:    " + rt::joinedParts(" ", {caseText("vorname"), caseText("name")}),
          "Sterbe-Datum:    " + cases.get("gestorben").date().text(),
          "Ansprechpartner: " +
              rt::joinedParts(
                  ", ", {rt::joinedParts(" ", {caseText("ansp_vname"), caseText("ansp_name")}), caseText("ansp_bez")}),
          "Telefon:         " + caseText("ansp_telp")}) {
      for (const std::string& line : wrappedLines(caseRow, width))
        print::Sage(++row, kTextColumn, Value(line), static_cast<int>(kLineWidth));
    }
    const std::vector<std::string> lines = wrappedLines(text, width);
    const std::size_t longest = std::ranges::max(lines, {}, &std::string::size).size();
    row += 2;
    for (const std::string& line : lines) {
      ++row;
      // Rows past the page go on the next one.
      if (row >= kLastRow || !print::rowFitsOnPage(row)) {
        print::NeueSeite();
        row = kFirstRow;
      }
      print::Sage(row, kTextColumn, Value(onPage ? rt::padRight(line, longest) : line), static_cast<int>(kLineWidth));
    }
    // A form feed of its own on LPT1; the end of the job feeds no second sheet.
    if (print::textValue(print::var::cLPT, "LPT1").starts_with("LPT1")) print::NeueSeite();
    print::Drucker_aus();
  });
}

}  // namespace registers
