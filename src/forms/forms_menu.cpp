#include "forms/forms.h"
#include "forms/internal/town_titles.h"
#include "forms/internal/working_values.h"
#include "invoiceprint/invoiceprint.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/sub_menu.h"

namespace forms {

namespace {

// The box keeps its width for a town of up to ten letters.
std::string line(std::string_view key, std::string_view title) {
  return atLeast(std::string(key) + "  " + std::string(title), 34);
}

}  // namespace

// The lines of the local offices' forms name the firm's town.
void FOMENUF() {
  const shell::SubMenu menu{
      false,
      "   4  Formular-Programme      ",
      {"1  Bundesknappschaft Versicherte", "2  Bundesknappschaft Familie  ", "3  Postrentendienst         ",
       "4  Vollmacht              ", "5  Rechnung Krankenkasse        ", "6  Antrag Sterbegeld             ",
       line("7", deathNoticeTitle()), line("8", burialNoticeTitle()), line("9", cremationTitle()),
       line("a", hospitalDeathTitle()), line("b", homeDeathTitle()), "s  Scheckdruck ",
       "!, F10 oder ESC = Ende        "},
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
