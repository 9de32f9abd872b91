#include "letters/letters.h"
#include "rt/expr/registry.h"

namespace letters {

void registerRoutines() {
  using rt::Value;
  using Arguments = std::vector<Value>;
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("BRMENUF", [](Arguments&) {
    BRMENUF();
    return Value();
  });
  routines.add("Freitext", [](Arguments&) {
    Freitext();
    return Value();
  });
  // The case form passes its case number; the menu nothing.
  routines.add("DrFirma", [](Arguments& arguments) {
    if (!arguments.empty() && arguments[0].isText())
      DRFIRMA(arguments[0].text());
    else
      DRFIRMA();
    return Value();
  });
}

}  // namespace letters
