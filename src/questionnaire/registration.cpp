#include "questionnaire/questionnaire.h"
#include "rt/expr/registry.h"

namespace questionnaire {

// The text-mode case screen hands Radio its record image, the pre-need menu
// hands RadCheck "v": neither needs them.
void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("Radio", [](std::vector<rt::Value>&) {
    Radio();
    return rt::Value();
  });
  routines.add("RadCheck", [](std::vector<rt::Value>&) {
    RadCheck();
    return rt::Value();
  });
}

}  // namespace questionnaire
