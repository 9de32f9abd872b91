/*
 * Runs the calendar sub-menu by handing runSubMenu a title, the lines and a table from line codes
 * to actions. All of it is static, so it is built at the first call and kept for later ones.
 */
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/sub_menu.h"
#include "tables/tables.h"

namespace shell {

using namespace rt::literals;

void TEMENUF() {
  // The filler lines 10 to 12 clear prog, so that no one takes their codes
  // for line 1's.
  static const auto filler = [] { rt::memvars().set(var::prog, " "); };
  // Codes count lines, not first characters: the line marked T is the sixth, so its action stands
  // under "6". Inserting a line shifts the keys of those after it.
  static const SubMenu menu{
      false,
      "   5  Terminkalender    ",
      {"1  Verwalten Termine     ", "2  Drucken Termine von/bis     ",
       std::string("3  Löschen Termine            "_cp850), std::string("4  Übertragen T. ins nächste Jahr "_cp850),
       "-                ", std::string("T  Termine der nächsten 14 Tage  "_cp850), ".  ", ".       ", ".   ",
       ".       ", ".     ", ".          ", "!, F10 oder ESC = Ende        "},
      {{"10", filler},
       {"11", filler},
       {"12", filler},
       {"1", byName("PRTERM")},
       {"2", byName("DRTERM")},
       {"3", tables::LOETERM},
       {"4", byName("UEBTERM")},
       {"6", byName("TERMINE")}}};
  runSubMenu(menu);
}

}  // namespace shell
