/*
 * Runs the correspondence menu and the death-notice form reached from it. BRMENUF ties each choice
 * to an action, either a procedure found by name or a function called directly.
 */
#include <string>

#include "letters/letters.h"
#include "print/form_printers.h"
#include "print/print_state.h"
#include "rt/console/text_console.h"
#include "rt/db/workareas.h"
#include "shell/sub_menu.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

// The death-notice form of the case whose number is typed; an unknown number
// prints the form blank.
void deathNoticeForm() {
  // Selected first, because the seek below works on the current area, in the order opened by
  // xauftrnr.
  rt::db::select(tables::kCaseArea);
  tables::DBaufmachen("best", "xauftrnr", "S");
  rt::console::Console& console = rt::console::console();
  console.clear(5, 0, rt::console::kLastRow, rt::console::kLastColumn);
  std::string number(6, ' ');
  print::Sage(10, 10, "Auftrags-Nummer:");
  console.addField(10, 27, shell::bindText(number));
  console.read();
  rt::db::current().seek(rt::Value(tables::typedCaseKey(number)));
  print::BlattDR_("Bl_sfa", "P", "O");
}

}  // namespace

void BRMENUF() {
  // An action's key is its item's position, so the F entry, twelfth in the list, is filed under
  // "12". Adding an item before it would shift that key.
  static const shell::SubMenu menu{
      false,
      "   3  Korrespondenz        ",
      {"1  Briefe                     ", "2  Folgeseiten           ", "3  Todesfallmeldung", ".  (Versorgungsamt) ",
       ".                ", "6  Sterbefallanzeige          ", ".  ", ".       ", ".   ", ".       ", ".     ",
       "F  SFA-Formular einrichten    ", "!, F10 oder ESC = Ende        "},
      {{"1", shell::byName("PRTX")},
       {"2", shell::byName("PRFOLG")},
       {"3", [] { DRFIRMA(); }},
       {"6", deathNoticeForm},
       {"12", [] { Formedit("Bl_sfa"); }}},
      false};
  shell::runSubMenu(menu);
}

}  // namespace letters
