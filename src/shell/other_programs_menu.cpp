/*
 * Runs the menu of further programs: each choice leads to a routine linked in directly or to one
 * looked up by its system name through byName. A choice whose named routine is not registered ends
 * in a message to the user.
 */
#include "print/print.h"
#include "rt/core/codepage.h"
#include "shell/menus.h"
#include "shell/routine_calls.h"
#include "shell/sub_menu.h"
#include "tables/tables.h"

namespace shell {

namespace {

using namespace rt::literals;

// The questionnaire evaluation runs over the case table, held exclusively, in
// case-number order from its first record.
void questionnaireEvaluation() {
  // Asked before the table is opened, so that a missing routine does not take the case table
  // exclusively for nothing.
  if (!chosenIsBuiltIn("RADCHECK")) return;
  openExclusively("BEST.DBF", "xauftrnr");
  callChosen("RADCHECK");
}

}  // namespace

void SOMENUF() {
  // The action keys are line positions: "10", "11" and "12" belong to the lines T, P and D. The
  // thirteenth line, which ends the menu, has no action.
  static const SubMenu menu{
      false,
      "   S  Sonstige Programme    ",
      {std::string("1  Ändern MWST-Satz + Codewort"_cp850), std::string("2  Ändern Farben        "_cp850),
       "3  Aufbahrung                ", "4  Wohnung / KH / Heim     ", "5  Nach Wohnort               ",
       std::string("6  Nach Friedhöfen          "_cp850), "7  Kennzeichnen bez. Auslagen",
       "8  Anz/Dru offene Auslagen   ", "9  2.Seite-Auswertung       ",
       std::string("T  Texte für Rechn. + Aufstell."_cp850), std::string("P  Prüflauf für die Dateien"_cp850),
       "D  Druckerbefehle (Epson/HP) ", "!, F10 oder ESC = Ende       "},
      {{"10", byName("FREITEXT")},
       {"11", [] { tables::ineux(); }},
       {"12", print::DRUBEF},
       {"1", MWST},
       {"2", print::FARBEN},
       {"3", byName("DRBSTAT1")},
       {"4", byName("DRBSTAT2")},
       {"5", byName("DRBSTAT3")},
       {"6", byName("DRBSTAT4")},
       {"7", byName("PROFF")},
       {"8", byName("DROFF")},
       {"9", questionnaireEvaluation}}};
  runSubMenu(menu);
}

}  // namespace shell
