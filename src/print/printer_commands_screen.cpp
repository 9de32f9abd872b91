/*
 * Shows the line printers' control strings stored in drubef and lets the user edit them in place.
 * DRUBEF opens the table, draws the frame and the stored values, and goes on to editing after a
 * yes and a granted record lock. One list of rows, labels and fields serves both showing and
 * editing.
 */
#include <string>
#include <vector>

#include "print/print_state.h"
#include "print/printer_commands.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

// The control strings of the line printers; the Epson printer's further
// strings have no editor.
std::vector<EntryLine> commandLines(bool editing) {
  std::vector<EntryLine> lines = {
      {6, "Epson: 12 Punkt     ", "ep12p"},
      {7, "       14 Punkt     ", "ep14p"},
      {8, std::string("    zurück / Normal "_cp850), "epnorm"},
      {9, "                    ", ""},
      {10, "HP   : 12 Punkt     ", "hp12p"},
      {11, "       14 Punkt     ", "hp14p"},
      {12, std::string("    zurück / Normal "_cp850), "hpnorm"},
      {13, "      RES 1         ", "hpres1"},
      {14, "      RES 2         ", "hpres2"},
      {15, "      RES 3         ", "hpres3"},
      {16, "      RES 4         ", "hpres4"},
      {17, "Offset-Parameter    ", "hpres5"},
  };
  // While editing, each entry stands one column after a label one shorter.
  if (editing)
    for (EntryLine& line : lines) line.label.pop_back();
  return lines;
}

// The entries are built anew on each pass, so the pass after a refused confirmation starts from
// the values the record holds by then.
void editLines(rt::db::WorkArea& area) {
  addEntryLines(commandLines(true), area);
  rt::console::console().read();
}

}  // namespace

void DRUBEF() {
  tables::DBaufmachen("drubef", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  std::string title(std::string("Ändern Drucker-Befehle für Epson / HP"_cp850));
  rt::console::console().clear();
  BILD();
  Sage(2, 2, "S.D ");
  Sage(2, 5, title);
  showDateAndTime();
  showLines(commandLines(false), area);
  // The record lock is asked for only after a yes, so merely looking at the strings takes none. A
  // refused lock skips the editing and goes straight to endScreen.
  if (askToChange(20, "jn") == 'j' && tables::Satzsperren()) {
    do editLines(area);
    while (askConfirmation(20, "jn") == 'n');
  }
  endScreen();
}

}  // namespace print
