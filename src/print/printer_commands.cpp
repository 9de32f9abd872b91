/*
 * Loads a printer's control strings and layout geometry from the table drubef. readPrinterCommands
 * opens the table, chooses the record and the fields for the printer kind, and closes the table on
 * both ways out. Besides returning the commands, it puts their geometry in force program-wide.
 */
#include "print/printer_commands.h"

#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"

namespace print {

namespace {

// The order of fontSlots is the order in which the commands' slots are filled, so both kinds must
// list matching fields.
struct KindFields {
  std::array<const char*, 7> fontSlots;
  const char* geometry;
};

const KindFields& fieldsOf(PrinterKind kind) {
  static const KindFields hp{{"hpnorm", "hp12p", "hp14p", "hpres1", "hpres2", "hpres3", "hpres4"}, "hpres5"};
  static const KindFields epson{{"epnorm", "ep12p", "ep14p", "epres1", "epres2", "epres3", "epres4"}, "epres5"};
  return kind == PrinterKind::Hp ? hp : epson;
}

// Parts are three characters wide: "100080042025" splits into "100", "080", "042" and "025". A
// part starting past the end counts as 0.
double part(std::string_view text, std::size_t index) {
  return index * 3 < text.size() ? rt::parseNumber(text.substr(index * 3, 3)) : 0;
}

}  // namespace

PrinterKind printerKind() { return hpPrinter() ? PrinterKind::Hp : PrinterKind::Epson; }

Geometry parseGeometry(std::string_view text) { return {part(text, 0), part(text, 1), part(text, 2), part(text, 3)}; }

bool goToFontRecord() {
  constexpr double kSeconds = 5;
  rt::db::WorkArea& area = rt::db::current();
  area.goBottom();
  // Record 1 is not used for fonts: if it is the last one, or the table is empty, a record is
  // added instead of locked.
  return area.eof() || area.recNo() == 1 ? tables::ADD_REC(kSeconds) : tables::REC_LOCK(kSeconds);
}

PrinterCommands readPrinterCommands(PrinterKind kind, CommandRecord record) {
  tables::DBaufmachen("drubef", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  PrinterCommands commands;
  // A print never ends the program over a font record another station edits.
  if (record == CommandRecord::Fonts && !goToFontRecord()) {
    area.close();
    // The commands go back as constructed, and the geometry in force stays unchanged.
    return commands;
  }
  const KindFields& fields = fieldsOf(kind);
  for (std::size_t slot = 0; slot < commands.fontSlots.size(); ++slot)
    commands.fontSlots[slot] = rt::trim(textOf(area.get(fields.fontSlots[slot])));
  commands.geometry = parseGeometry(textOf(area.get(fields.geometry)));
  setGeometry(commands.geometry);
  area.close();
  return commands;
}

}  // namespace print
