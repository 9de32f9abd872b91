#include "forms/forms.h"
#include "rt/expr/registry.h"

namespace forms {

// The case form's "KK" hands FoKK the number of the case it shows.
void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("FOMENUF", [](std::vector<rt::Value>&) {
    FOMENUF();
    return rt::Value();
  });
  routines.add("FOKK", [](std::vector<rt::Value>& arguments) {
    FOKK(!arguments.empty() && arguments.front().isText() ? arguments.front().text() : std::string());
    return rt::Value();
  });
}

}  // namespace forms
