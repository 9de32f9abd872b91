/*
 * Enters reports in the routine registry so that they can be called by name. The type of the
 * function passed picks the add() overload, and both wrappers return a default Value.
 */
#include "reports/reports.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"

namespace reports {

namespace {

using rt::Value;
using Arguments = std::vector<Value>;

void add(std::string_view name, void (*report)()) {
  rt::expr::routines().add(name, [report](Arguments&) {
    report();
    return Value();
  });
}

// Any argument, the pre-need menu's "v", selects the contracts.
void add(std::string_view name, void (*report)(bool contracts)) {
  // The flag is always passed explicitly, since the default in the header does not apply through a
  // function pointer.
  rt::expr::routines().add(name, [report](Arguments& arguments) {
    report(rt::expr::ArgumentReader(arguments).given(0));
    return Value();
  });
}

}  // namespace

// DRFRIED, DRVADR, DRART1, DRARTIN and DRBLL get no entry here; the overview menu calls them
// directly.
void registerRoutines() {
  add("DRMENUF", DRMENUF);
  add("DRTERM", DRTERM);
  add("DRBEST", DRBEST);
  add("DRAKTBE", DRAKTBE);
  add("DRVUEB", DRVUEB);
  add("DRGESAMT", DRGESAMT);
  add("DROFF", DROFF);
  add("DRLZU", DRLZU);
  add("ERLZU", ERLZU);
  add("DRBSTAT1", DRBSTAT1);
  add("DRBSTAT2", DRBSTAT2);
  add("DRBSTAT3", DRBSTAT3);
  add("DRBSTAT4", DRBSTAT4);
  add("DRUMS", DRUMS);
  add("DRUMS0", DRUMS0);
  add("DRBUCH", DRBUCH);
  add("DRBUCHSU", DRBUCHSU);
  add("DRBUCHAU", DRBUCHAU);
}

}  // namespace reports
