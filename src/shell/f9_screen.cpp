/*
 * Puts an order number chosen by the clerk on the F9 key. Each round of the loop reads a number,
 * looks it up among the cases, shows the name found and asks whether it is right; a yes stores the
 * number and leaves, another answer starts the next round. An entry that begins with ! leaves at
 * once and stores nothing.
 */
#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/menus.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/tables.h"

namespace shell {

namespace {

using namespace rt::literals;

std::string caseName(const rt::db::WorkArea& cases) {
  return rt::joinedParts(" ", {cases.get("anrede").text(), cases.get("vorname").text(), cases.get("name").text()});
}

}  // namespace

void F9() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  rt::memvars().set(var::schdat, "100000");
  tables::DATEI();
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  // Bound to the field, it lives outside the loop so that the last number stands there again in
  // the next round.
  std::string entry(6, ' ');
  for (;;) {
    console.write(3, 5, "Füllen der F9-Taste"_cp850);
    console.write(5, 5, "Mit welcher Auftr-Nr soll die F9-Taste gefüllt werden ?"_cp850);
    // A number typed again, after "nicht vorhanden" or a "no", replaces the one before.
    console.addField(tables::orderNumberEntry(bindText(entry)), "@K");
    console.read();
    if (entry.starts_with("!")) return endAction();
    if (entry.starts_with("h10") || entry.starts_with("H10")) {
      callChosen("H10");
      continue;
    }
    // The letter must stand alone: the blanks asked for behind it let an entry such as "h12" go on
    // to the search.
    if (entry.starts_with("h    ") || entry.starts_with("H    ")) {
      callChosen("H");
      continue;
    }
    if (!cases.seek(rt::Value(entry))) {
      console.write(10, 5, "Auftrags-Nr nicht vorhanden !!!");
      continue;
    }
    // Takes away the message of an earlier miss in row 10 as well.
    console.clear(6, 0, rt::console::kLastRow, rt::console::kLastColumn);
    console.write(7, 5, caseName(cases));
    std::string answer = " ";
    console.clear(10, 0, rt::console::kLastRow, rt::console::kLastColumn);
    console.write(10, 5, "Alle Eingaben O.K. ?");
    console.addField(bindText(answer));
    console.read();
    // Answered, the question goes before the fields are edited again.
    console.clear(10, 0, 10, rt::console::kLastColumn);
    if (answer == "j" || answer == "a") {
      rt::console::setFunctionKey(9, entry);
      return endAction();
    }
  }
}

}  // namespace shell
