/*
 * Enters the frame starters and money-pair procedures into the routine registry, which makes them
 * callable by name. registerRoutines has to run before the first such call.
 */
#include <vector>

#include "print/print_values.h"
#include "rt/expr/registry.h"
#include "shell/money_pair.h"
#include "textmode/frames/frames.h"

namespace frames {

using rt::expr::procedure;

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("PRBEST", procedure<PRBEST>);
  routines.add("PRVV", procedure<PRVV>);
  routines.add("PRVERS", procedure<PRVERS>);
  routines.add("PRART", procedure<PRART>);
  routines.add("PRZART", procedure<PRZART>);
  routines.add("PRSER", procedure<PRSER>);
  routines.add("PRTX", procedure<PRTX>);
  routines.add("PRFOLG", procedure<PRFOLG>);
  routines.add("PRTERM", procedure<PRTERM>);
  routines.add("PRBUCH", procedure<PRBUCH>);
  routines.add("PRTEXT", procedure<PRTEXT>);
  routines.add("PRBETR", procedure<PRBETR>);
  routines.add("VSTAMM", procedure<VSTAMM>);
  routines.add("EUROINV", procedure<EUROINV>);
  routines.add("EUROBEST", procedure<EUROBEST>);
  routines.add("EUROFRIE", procedure<EUROFRIE>);
  routines.add("EUROX", procedure<EUROX>);
  // This one takes an amount, so the lambda ignores the caller's arguments, reads sugr1 at the
  // time of the call, with 0 as the fallback, and returns an empty value.
  routines.add("EURODRBU", [](std::vector<rt::Value>&) {
    shell::EURODRBU(print::numberValue(var::sugr1, 0));
    return rt::Value();
  });
}

}  // namespace frames
