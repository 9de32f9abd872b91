#pragma once

#include <array>
#include <string>
#include <string_view>

#include "print/print_values.h"

namespace print {

// The printer-command table drubef: record 1 holds the line printers' control
// strings (stored without their leading ESC) and geometry strings, for HP and
// for Epson; the last record the page printer's font names and geometry.
enum class PrinterKind { Hp, Epson };
enum class CommandRecord { ControlStrings, Fonts };

struct PrinterCommands {
  // Font slots 1 (normal), 2 ("12 Punkt"), 3 ("14 Punkt") and 4 to 7, trimmed.
  std::array<std::string, 7> fontSlots;
  Geometry geometry;
};

// HP when cDrucker begins with "HP" in any case, Epson otherwise.
PrinterKind printerKind();

// Four three-digit numbers: vertical offset, horizontal offset, units per row
// and per column; a blank part is 0.
Geometry parseGeometry(std::string_view text);

// Opens drubef in the selected work area, reads the kind's slots and geometry
// from the record, makes the geometry the print state's and closes the table.
// A font record another station keeps locked gives the defaults: no font
// names, and the geometry in force stays.
PrinterCommands readPrinterCommands(PrinterKind kind, CommandRecord record = CommandRecord::ControlStrings);

// On drubef open in the selected work area: the last record, locked; on a
// table of one record a blank record 2 is appended for it. The lock or the
// append is tried for five seconds, without a question; false when refused.
[[nodiscard]] bool goToFontRecord();

// The settings screen of the control strings.
void DRUBEF();

}  // namespace print
