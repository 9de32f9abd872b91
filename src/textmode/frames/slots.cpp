/*
 * Gives the letter-slot frame its next slot number and its overview screen. Both rely on the
 * current work area: nextSlot walks on from the record step 1 found, and slotOverview looks at the
 * end of file after running that step.
 */
#include "textmode/frames/internal/slots.h"

#include <string>

#include "insurance/insurance.h"
#include "print/print_state.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "textmode/frames/internal/frame_loop.h"
#include "textmode/frames/value_names.h"

namespace frames {

using namespace rt::literals;
using print::Sage;

namespace {

// bb holds two places.
constexpr int kLastSlot = 99;

}  // namespace

// Step 1 has left the case's first slot current; gaps are not filled.
bool nextSlot() {
  rt::db::WorkArea& slots = rt::db::current();
  const double caseNumber = rt::expr::val(keyText(key())).value;
  std::string last = " ";
  // A case without slots leaves last blank, which counts as 0 and gives 1; slots 1, 2 and 5 give
  // 6. The last slot walked counts, not the highest, so the index has to keep them in number
  // order.
  for (; !slots.eof() && slots.get("auftrnr").num() == caseNumber; slots.skip()) last = slots.get("bb").text();
  const int next = static_cast<int>(rt::expr::val(last).value) + 1;
  // After slot 99 the next would be 100: cZeile is left unset and false returned.
  if (next > kLastSlot) {
    refuse("Auftrag hat schon 99 Anschreiben.");
    return false;
  }
  rt::memvars().set(var::cZeile, std::to_string(next));
  return true;
}

void slotOverview() {
  if (!stepsBuiltIn({var::prog1})) return;
  for (;;) {
    print::BILD();
    closeHead();
    Sage(2, 9, "Versicherungs-Anschreiben");
    print::showDateAndTime();
    Sage(3, 9, std::string("Übersicht und Drucken"_cp850));
    Sage(2, 2, "1.2.4");
    runStep(var::prog1);
    if (keyLeft()) return;
    if (rt::db::current().eof()) refuse(frameValue(var::ftextnda));
    insurance::VERS4();
    rt::console::console().clear();
    // Blanks the key and the answer so that the next round starts afresh; the loop ends only once
    // step 1 leaves the key.
    blankKey();
    rt::memvars().set(var::antw, " ");
  }
}

}  // namespace frames
