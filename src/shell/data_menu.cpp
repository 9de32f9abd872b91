/*
 * Runs the data menu: one static table, built at the first call, holds the title, the lines shown
 * and the routine behind each typed entry, and runSubMenu works from it.
 */
#include "rt/core/codepage.h"
#include "shell/menus.h"
#include "shell/sub_menu.h"

namespace shell {

using namespace rt::literals;

// The invoice editor of lines 3 and 4 tells the two invoices apart by prog.
void MENUF() {
  // Texts with umlauts go through _cp850, as the source is UTF-8 and the screen shows CP850. F9 is
  // given as a function, the others by their routine name.
  static const SubMenu menu{
      true,
      "   1  Verwalten der Daten   ",
      {"1  Bestattungs-Daten          ", "2  Versicherungs-Anschreiben  ", "3  Rechnung (Eigenleistungen 1)",
       "4  Rechnung (Eigenleistungen 2)", "5  Aufstellung                ", "6  Adressen-Datei             ",
       "7  Artikel- und Leistungsdatei", std::string("8  Lagerzugänge       "_cp850),
       std::string("9  Anzeige Kontroll-Übersicht "_cp850), std::string("a  Füllen F9 mit Auftr-Nr     "_cp850),
       std::string("s  Standard-Serie für Rechnung"_cp850), "!, F10 oder ESC = Ende        "},
      {{"10", F9},
       {"11", byName("PRSER")},
       {"1", byName("PRBEST")},
       {"2", byName("PRVV")},
       {"3", byName("PRRECH")},
       {"4", byName("PRRECH")},
       {"5", byName("PRRECH2")},
       {"6", byName("PRVERS")},
       {"7", byName("PRART")},
       {"8", byName("PRZART")},
       {"9", byName("KONTR")}}};
  runSubMenu(menu);
}

}  // namespace shell
