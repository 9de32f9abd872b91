#include "print/form_values.h"
#include "print/print.h"
#include "registers/internal/order_control.h"
#include "registers/registers.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using rt::Value;

namespace {

constexpr std::size_t kLineWidth = 79;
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
    std::string_view rest = text.substr(start, end - start);
    do {
      std::size_t cut = rest.size();
      if (cut > width) {
        cut = rest.substr(0, width + 1).find_last_of(' ');
        if (cut == std::string_view::npos || cut == 0) cut = width;
      }
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
      if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    } while (!rest.empty());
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
    print::Sage(4, 5, Value("Verstorbener:    " + caseText("vorname") + " " + caseText("name")));
    print::Sage(5, 5, Value("Sterbe-Datum:    " + cases.get("gestorben").date().text()));
    print::Sage(6, 5,
                Value("Ansprechpartner: " + caseText("ansp_vname") + " " + caseText("ansp_name") + ", " +
                      caseText("ansp_bez")));
    print::Sage(7, 5, Value("Telefon:         " + caseText("ansp_telp")));
    int row = 9;
    for (const std::string& line : wrappedLines(text, kLineWidth)) {
      ++row;
      // Rows past the page go on the next one.
      if (row >= kLastRow || !print::rowFitsOnPage(row)) {
        print::NeueSeite();
        row = kFirstRow;
      }
      print::Sage(row, 5, Value(line));
    }
    // A form feed of its own on LPT1; the end of the job feeds no second sheet.
    if (print::textValue(print::var::cLPT, "LPT1").starts_with("LPT1")) print::NeueSeite();
    print::Drucker_aus();
  });
}

}  // namespace registers
