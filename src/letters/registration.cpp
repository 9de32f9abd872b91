#include "dialogs/delete_question.h"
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
  // The form-layout editor's delete handler: 0 lets the element go.
  routines.add("FormEntf", [](Arguments& arguments) {
    const bool given = !arguments.empty() && arguments[0].isArray();
    return Value(dialogs::confirmDelete(given ? arguments[0].elements() : rt::Array()) ? 0 : 1);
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
