/*
 * Asks for an order number until one from 1 to 999999 or a leading "!" is given, and runs the
 * lists `H` and `H10` on request in between. `runPrompt` is the shared loop; the two public
 * functions hand it a `PromptForm` with the named value to read and the drawing around it. The
 * named values "auf" and "nr" carry the answer. A valid number already standing there is returned
 * without a question, so a caller that wants to ask must blank it first.
 */
#include <functional>
#include <string>

#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "rt/console/keys.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using print::Sage;

// How one caller asks: the named value it reads and what it draws around the lists.
struct PromptForm {
  std::string value;
  std::function<void()> ask;
  std::function<void()> beforeList = [] {};
  std::function<void()> afterList = [] {};
};

// Blanks and letters have the value 0 and fail here, as does 1000000.
bool isOrderNumber(const std::string& typed) {
  const double number = rt::expr::val(typed).value;
  return number >= 1 && number <= 999999;
}

// Reads the prompt's named value; Esc leaves as F10's "!" does.
void readPrompt(std::string_view value) {
  if (rt::console::console().read() == rt::console::key::Esc) rt::memvars().set(value, std::string("!     "));
}

// The number right-aligned, so that the caller's seek finds it however it was
// typed; "!" as typed.
std::string runPrompt(const PromptForm& form) {
  rt::Memvars& values = rt::memvars();
  // Typed text that is no number, no "!" and no list request falls through the branches, and the
  // loop simply asks again.
  while (!isOrderNumber(values.text(form.value))) {
    form.ask();
    const std::string typed = values.text(form.value);
    if (typed.starts_with("!")) return typed;
    // h10 first: it begins with the letter too.
    if (typed.starts_with("h10") || typed.starts_with("H10")) {
      form.beforeList();
      H10();
      form.afterList();
    } else if (typed.starts_with("h    ") || typed.starts_with("H    ")) {
      // Four blanks must follow the letter, so "h1" or "hh" runs no list.
      form.beforeList();
      H();
      form.afterList();
    }
  }
  values.set(form.value, tables::typedCaseKey(values.text(form.value)));
  return values.text(form.value);
}

}  // namespace

std::string askOrderNumber(int hintTop) {
  rt::console::Console& console = rt::console::console();
  PromptForm form;
  form.value = "auf";
  form.ask = [&] {
    for (int row = 6; row <= 23; ++row) Sage(row, 1, std::string(70, ' '));
    hintBox(hintTop);
    Sage(6, 19, "Bitte Auftr-Nr eingeben : ");
    console.addField(rt::console::bindNamedValue("auf"));
    readPrompt("auf");
    // Leaves the case area selected for the caller even when no list has run.
    rt::db::select(tables::kCaseArea);
    rt::memvars().set("nr", rt::memvars().get("auf"));
  };
  form.beforeList = [&] {
    // The list gets everything from row 5 down, and the two corners on row 4 close the box of the
    // head above it.
    console.clear(5, 0, rt::console::kLastRow, rt::console::kLastColumn);
    Sage(4, 0, std::string("╚"_cp850));
    Sage(4, 79, std::string("╝"_cp850));
  };
  // Without this wait the list would vanish at once, since the next `ask` blanks rows 6 to 23.
  form.afterList = [&] { rt::console::pause(console, "     Weiter mit ENTER ..."); };
  const std::string answer = runPrompt(form);
  // `ask` copied the text as typed, for example "4711  "; this puts the right-aligned "  4711"
  // into "nr" too. It also fills "nr" when "auf" held a valid number and `ask` never ran.
  rt::memvars().set("nr", answer);
  return answer;
}

std::string askRecordNumber(int row, int column, std::string_view remembered) {
  PromptForm form;
  form.value = "nr";
  // `remembered` is captured as a view, not a copy. That holds because `runPrompt` makes its last
  // call of `ask` before this function returns.
  form.ask = [row, column, remembered] {
    rt::console::Console& console = rt::console::console();
    Sage(row, column, "Auftr-Nr      ");
    console.addField(rt::console::bindNamedValue("nr"));
    readPrompt("nr");
    if (remembered.empty()) return;
    rt::Memvars& values = rt::memvars();
    // Enter on a blank field brings back the remembered number. It is drawn here because the loop
    // accepts a valid one without asking again.
    if (values.text("nr").starts_with(" ")) {
      values.set("nr", values.get(remembered));
      Sage(row, column, "Auftr-Nr       " + values.text("nr"));
    } else {
      values.set(remembered, values.get("nr"));
    }
  };
  return runPrompt(form);
}

}  // namespace caseops
