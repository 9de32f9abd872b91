/*
 * Runs the submenu of overviews and statistics and starts the report whose row is chosen. Most
 * entries call a report directly; the turnover and inventory rows go through guarded(), and the
 * questionnaire count asks for its code word itself, after taking the table.
 */
#include <functional>
#include <string>
#include <string_view>

#include "reports/reports.h"
#include "rt/core/codepage.h"
#include "shell/code_word.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "shell/sub_menu.h"

namespace reports {

namespace {

using namespace rt::literals;

// The callable keeps codeWord as a view, so the characters behind it must outlive the menu that
// stores it.
std::function<void()> guarded(std::string_view codeWord, std::function<void()> report) {
  return [codeWord, report] {
    if (shell::passesCodeWord(codeWord)) report();
  };
}

// The questionnaire count over the cases, held exclusively from before the
// code word is asked until the count is done.
void countQuestionnaires() {
  shell::openExclusively("BEST.DBF", "xauftrnr");
  // A wrong code word skips only the call; the table has been opened by then.
  if (shell::passesCodeWord(shell::var::cCodewort3)) shell::callChosen("RadCheck");
}

}  // namespace

void DRMENUF() {
  // Entries are keyed by row position: 10 is the row marked A, 11 and 12 the two dash rows.
  // Reports with a `contracts` parameter need a lambda, because a default argument is lost when a
  // function is passed on as a value.
  static const shell::SubMenu menu{
      false,
      std::string("   2  Übersichten/Statistiken   "_cp850),
      {std::string("1  Kurz-Übersicht Bestattungsfälle"_cp850), std::string("2  Bestattungsfälle  -ab heute-   "_cp850),
       std::string("3  Übersicht Vers.-Anschreiben    "_cp850), "4  Mindest-Bestand-Liste         ",
       "5  Adressen-Datei             ", "6  Artikel- und Leistungsliste   ", "7  Umsatzstatistik         ",
       std::string("8  Umsatzstatistik offene Beträge"_cp850), "9  Inventur-Liste            ",
       std::string("A  Übersicht a l l e r Bestattungen"_cp850), "-" + std::string(29, ' '), "-" + std::string(29, ' '),
       "!, F10 oder ESC = Ende        "},
      {{"10", [] { DRGESAMT(); }},
       {"11", DRFRIED},
       {"12", countQuestionnaires},
       {"1", [] { DRBEST(); }},
       {"2", [] { DRAKTBE(); }},
       {"3", [] { DRVUEB(); }},
       {"4", DRBLL},
       {"5", DRVADR},
       {"6", DRART1},
       {"7", guarded(shell::var::cCodewort2, [] { DRUMS(); })},
       {"8", [] { DRUMS0(); }},
       {"9", guarded(shell::var::cCodewort2, DRARTIN)}},
      false,
      true};
  shell::runSubMenu(menu);
}

}  // namespace reports
