#include "print/list_report.h"

#include <string>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/value_names.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/expr/registry.h"

namespace print {

namespace {

std::string choice() { return textValue(var::funk, " "); }

// The output sub-menu of the shell; without it there is nothing to choose.
std::string askOutput() {
  const rt::Value code = rt::expr::callIfRegistered("AdMenu");
  return code.isNil() || textOf(code) == "0" ? "!" : textOf(code);
}

}  // namespace

void UEBDR() {
  rt::console::console().clear();
  BILD();
  setValue(var::funk, " ");
  for (std::string funk = " "; funk != "1" && funk != "2" && funk != "!";) {
    Sage(2, 2, textValue(var::unr, ""));
    Sage(2, 9, textValue(var::ueb, ""));
    Sage(3, 50, rt::today());
    Sage(3, 65, rt::timeText());
    funk = askOutput();
    setValue(var::funk, funk);
  }
}

bool SCPR() {
  bool printing = true;
  if (choice() == "1") {
    setValue(var::max, 19);
    Drucker_aus();
  } else {
    setValue(var::max, 50);
    setValue(var::nP, 2);
    printing = Drucker_an(2);
  }
  rt::console::console().clear();
  return printing;
}

void LENDE() {
  if (choice() == "1") {
    rt::console::pause(rt::console::console(), " Weiter mit ENTER ...");
  } else {
    NeueSeite();
    Drucker_aus();
  }
  setPrintMargin(0);
}

}  // namespace print
