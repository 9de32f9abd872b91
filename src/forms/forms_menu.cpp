#include "forms/forms.h"
#include "invoiceprint/invoiceprint.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/sub_menu.h"

namespace forms {

using namespace rt::literals;

void FOMENUF() {
  static const shell::SubMenu menu{
      false,
      "   4  Formular-Programme      ",
      {"1  Bundesknappschaft Versicherte", "2  Bundesknappschaft Familie  ", "3  Postrentendienst         ",
       "4  Vollmacht              ", "5  Rechnung Krankenkasse        ", "6  Antrag Sterbegeld             ",
       "7  Sterbefallanzeige Quellbrunn ", "8  Friedhofsamt Kestorf       ",
       std::string("9  Einäscherung Rallmoor   "_cp850), "a  Sterbefallanzeige Kestorf KH   ",
       "b  Sterbefallanzeige Kestorf Haus", "s  Scheckdruck ", "!, F10 oder ESC = Ende        "},
      {{"1", FOBKV},
       {"2", FOBKF},
       {"3", FORENTE},
       {"4", DRVOLL},
       {"5", [] { FOKK(); }},
       {"6", FOSTGELD},
       {"7", FOSTERBO},
       {"8", FOFRIEDB},
       {"9", FOEINAE},
       {"10", FOKESTKH},
       {"11", FOKESTHA},
       {"12", invoiceprint::SCHECK}},
      false};
  shell::runSubMenu(menu);
  rt::db::closeAll();
  rt::memvars().releaseAll();
}

}  // namespace forms
