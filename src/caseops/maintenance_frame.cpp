/*
 * Runs a text-mode maintenance menu whose steps and texts are named by memory variables. VSTAMM
 * draws the head and starts the chosen function until a choice outside 1 to 4 ends it. Creating,
 * showing and erasing share one pattern: step 1 asks for a key and seeks it, the outcome leads to
 * a refusal or the next step, and the key is blanked for another round.
 */
#include <initializer_list>
#include <string>

#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/box_menu.h"
#include "shell/routine_calls.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr std::string_view kFormTitle = "Vorvertrags-Aufnahme/Pflege-Maske -- Tiro Vorlandtke Quellbrunn";

std::string frameValue(std::string_view name) { return print::textValue(name, ""); }

// The key field back to blanks of the key's width, for the next number.
void blankKey() { rt::memvars().set("nr", std::string(static_cast<std::size_t>(print::numberValue("lg", 6)), ' ')); }

bool keyBlank() { return rt::trim(frameValue("nr")).empty(); }

// Step 1 answers "!" when the user leaves its prompt.
bool keyLeft() { return frameValue("nr").starts_with("!"); }

// Step 1 has sought the key in the number order of work area 1.
bool keyFound() { return !rt::db::area(tables::kCaseArea).eof(); }

// The argument names a variable, and the value of that variable says which routine is called.
void runStep(std::string_view step) { shell::callChosen(frameValue(step)); }

// A step that is not built in is told once and ends the function, as "!" at
// the key prompt does: nothing is appended that no step fills.
bool stepsBuiltIn(std::initializer_list<std::string_view> steps) {
  for (std::string_view step : steps)
    if (!shell::chosenIsBuiltIn(frameValue(step))) return false;
  return true;
}

void refuse(std::string_view text) {
  Sage(7, 5, frameValue(text));
  rt::console::pause(rt::console::console(), "     Weiter mit ENTER ...");
}

void create() {
  Sage(3, 9, "Anlegen        ");
  Sage(2, 5, ".1");
  if (!stepsBuiltIn({"prog1", "prog2"})) return;
  // The key is blanked after each round, so the loop goes on until step 1 is left with "!".
  while (keyBlank()) {
    runStep("prog1");
    if (keyLeft()) break;
    if (keyFound()) {
      refuse("ftextda");
    } else {
      // Satzappend is given no area, so the case area is selected first. Step 2 then fills the
      // record just appended.
      rt::db::select(tables::kCaseArea);
      tables::Satzappend();
      runStep("prog2");
    }
    blankKey();
  }
}

void showAndChange() {
  Sage(3, 9, std::string("Anzeigen/Ändern"_cp850));
  Sage(2, 5, ".2");
  if (!stepsBuiltIn({"prog1", "prog3"})) return;
  while (keyBlank()) {
    runStep("prog1");
    if (keyLeft()) break;
    if (!keyFound()) {
      refuse("ftextnda");
    } else {
      runStep("prog3");
      // Step 3 leaves the user's answer in antw; j or J goes on to step 2 to change the record.
      if (const std::string antw = frameValue("antw"); antw == "j" || antw == "J") runStep("prog2");
    }
    blankKey();
    // Without this a j would still stand there for the next key.
    rt::memvars().set("antw", " ");
  }
}

void erase() {
  Sage(3, 9, std::string("Löschen       "_cp850));
  Sage(2, 5, ".3");
  if (!stepsBuiltIn({"prog1", "prog3"})) return;
  while (keyBlank()) {
    runStep("prog1");
    if (keyLeft()) break;
    // Nothing is deleted here: what becomes of the record found rests with step 3.
    if (keyFound())
      runStep("prog3");
    else
      refuse("ftextnda");
    blankKey();
  }
}

}  // namespace

void VSTAMM() {
  rt::Memvars& values = rt::memvars();
  for (;;) {
    screenHead(frameValue("unr"), frameValue("ueb"));
    // A function left by "!" still has it in nr; unless blanked, the next function's loop would
    // not start.
    blankKey();
    values.set("antw", " ");
    const std::string funk = shell::AalnMenu();
    values.set("funk", funk);
    Sage(4, 0, std::string("╚"_cp850));
    Sage(4, 79, std::string("╝"_cp850));
    if (funk.starts_with("1")) {
      create();
    } else if (funk.starts_with("2")) {
      showAndChange();
    } else if (funk.starts_with("3")) {
      erase();
    } else if (funk.starts_with("4")) {
      caseform::best4p(kFormTitle);
    } else {
      break;
    }
  }
  shell::endAction();
}

}  // namespace caseops
