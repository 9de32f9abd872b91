#include <functional>
#include <string>

#include "caseops/caseops.h"
#include "rt/core/codepage.h"
#include "shell/code_word.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "shell/sub_menu.h"

namespace caseops {

namespace {

using namespace rt::literals;

// The overview reports run on the contracts when they are given a mode.
std::function<void()> onContracts(std::string_view report) {
  // The name is captured as a view, so it must outlive the menu, which is static. String literals
  // do; a temporary string would not.
  return [report] { shell::callChosen(report, {rt::Value("v")}); };
}

// The questionnaire count over the contracts, behind the correspondence code word.
void countQuestionnaires() {
  // The table is opened before the code word is asked, so it is open even when the word is
  // refused. `RadCheck` finds it selected and held exclusively, with its index.
  shell::openExclusively("vBEST.DBF", "xvauftrn");
  if (shell::passesCodeWord(shell::var::cCodewort3)) shell::callChosen("RadCheck", {rt::Value("v")});
}

}  // namespace

void VMENUF() {
  static const shell::SubMenu menu{
      false,
      std::string("   9  Vorverträge         "_cp850),
      {"1  Vorvertrag - Bestattungsdaten  ", std::string("2  Übersicht Vorverträge "_cp850), ".                ",
       std::string("4  Kurz-Übersicht Vorverträge"_cp850), std::string("5  Vorverträge  -ab heute-   "_cp850),
       std::string("6  Übersicht Vers.-Anschreiben    "_cp850), "7  Umsatzstatistik         ",
       std::string("8  Umsatzstatistik offene Beträge"_cp850), ".   ",
       std::string("A  Übersicht a l l e r Vorverträge "_cp850), ".                             ",
       "-                             ", "!, F10 oder ESC = Ende        "},
      {{"10", onContracts("DRGESAMT")},
       {"12", countQuestionnaires},
       {"1", VPRBEST},
       {"2", VDRBEST},
       {"4", onContracts("DRBEST")},
       {"5", onContracts("DRAKTBE")},
       {"6", onContracts("DRVUEB")},
       {"7", onContracts("DRUMS")},
       {"8", onContracts("DRUMS0")}}};
  shell::runSubMenu(menu);
}

}  // namespace caseops
