/*
 * Turns a printer's font codes into the page printer's font choice. takePrinterCodes stores the
 * three codes of a printer kind, and bold12, bold14 and normal put an escape before one of them
 * and pass it through Z1214. On the page printer a match replaces the font list and yields an
 * empty string; on another printer the list is emptied and the text comes back unchanged, escape
 * included.
 */
#include <array>
#include <string>

#include "invoiceprint/internal/fonts.h"
#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "print/print_values.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace invoiceprint {

std::string Z1214(std::string_view cCode) {
  if (!print::pagePrinterSelected()) {
    print::setValue(var::aFonts, rt::Value::array());
    return std::string(cCode);
  }
  // The fonts are fixed, whatever the printer-command table names; the first
  // code that the text begins with decides, as a shorter code would.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kFonts = {{
      {var::z12p, "12.COURIER NEW Fett"},
      {var::z14p, "14.COURIER NEW Fett"},
      {var::znorm, "12.COURIER NEW"},
  }};
  for (const auto& [name, font] : kFonts) {
    if (cCode.starts_with("\x1b" + print::textValue(name, ""))) {
      print::setValue(var::aFonts, rt::Value::array({rt::Value(std::string(font))}));
      // Whatever follows the matched code is dropped with it.
      return {};
    }
  }
  // Without a match the font list keeps its former entry.
  return std::string(cCode);
}

void takePrinterCodes(print::PrinterKind kind) {
  const rt::db::SelectScope commands(tables::kInvoicePrintCommandsArea);
  const print::PrinterCommands read = print::readPrinterCommands(kind);
  print::setValue(var::znorm, read.fontSlots[0]);
  print::setValue(var::z12p, read.fontSlots[1]);
  print::setValue(var::z14p, read.fontSlots[2]);
}

std::string bold12() { return Z1214("\x1b" + print::textValue(var::z12p, "")); }
std::string bold14() { return Z1214("\x1b" + print::textValue(var::z14p, "")); }
std::string normal() { return Z1214("\x1b" + print::textValue(var::znorm, "")); }

}  // namespace invoiceprint
