/*
 * Prints the elements of the table blatt1 at fixed rows and columns on a printer driven by HP
 * commands. Blatt1DR starts the printer, sets the small font and hands each record to printRecord,
 * which moves the cursor through ZS, writes the label and, where the record has an expression, its
 * value through Fdr. The small font is in force between records, and Fdr has to put it back for
 * the next label.
 */
#include <string>

#include "print/form_printers.h"
#include "print/internal/hp_positioning.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/expr/expression.h"
#include "tables/tables.h"

namespace print {

namespace {

// The HP cursor at a text row and column; the counters stay where they were.
void ZS(double row, double column) {
  Geometry layout = geometry();
  rt::printer::LinePrinter& printer = linePrinter();
  // With offsets of 100, a row pitch of 42 and a column pitch of 25, row 3 and column 4 give 226
  // and 200.
  printer.sendControl(hpCursor(layout.offsetY + row * layout.rowPitch, layout.offsetX + column * layout.columnPitch));
}

// A value in the normal font, then back to the small one.
void Fdr(const std::string& value, const PrinterCommands& commands) {
  sendFont(commands.fontSlots[0]);
  linePrinter().write(rt::trimRight(value));
  sendFont(commands.fontSlots[3]);
}

void printRecord(rt::db::WorkArea& form, const PrinterCommands& commands) {
  std::string label = rt::trimRight(form.get("text").text());
  std::string expression = rt::trimRight(form.get("feld").text());
  double row = form.get("zeile").num();
  double column = form.get("spalte").num();
  // The stored expression is evaluated with the case area selected; the scope restores the former
  // selection on every return.
  rt::db::SelectScope caseArea(tables::kCaseArea);
  if (expression.empty()) {
    ZS(row, column);
    linePrinter().write(label);
  } else {
    rt::Value value = rt::expr::evaluateStored(expression);
    // A value of another type drops the whole element, label included, because nothing has been
    // sent yet.
    if (!value.isText() && !value.isNumber() && !value.isDate()) return;
    ZS(row, column);
    linePrinter().write(label);
    Fdr(valueText(value), commands);
  }
  if (!pagePrinterSelected()) setPageEmpty(false);
}

}  // namespace

void Blatt1DR() {
  rt::db::select(tables::kFormPrinterArea);
  PrinterCommands commands = readPrinterCommands(PrinterKind::Hp);
  const std::string& small = commands.fontSlots[3];
  tables::DBaufmachen("blatt1", "", "S");
  rt::db::WorkArea& form = rt::db::current();
  static_cast<void>(printRetrying([&] {
    // An abandoned printer prints nothing.
    if (!Drucker_an(2) || !Drucker_an(1)) return;
    sendFont(small);
    linePrinter().setPosition(0, 0);
    // The walk starts at the top inside the callback, so a repeated run begins with the first
    // record again.
    for (form.goTop(); !form.eof(); form.skip()) printRecord(form, commands);
    if (!rt::trim(small).empty()) sendFont(commands.fontSlots[0]);
    NeueSeite();
    Drucker_aus();
  }));
  form.close();
  rt::db::select(tables::kCaseArea);
}

}  // namespace print
