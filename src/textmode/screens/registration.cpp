#include <vector>

#include "rt/expr/registry.h"
#include "textmode/screens/screens.h"

namespace screens {

namespace {

template <void (*run)()>
rt::Value procedure(std::vector<rt::Value>&) {
  run();
  return {};
}

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("UPBEST1", procedure<UPBEST1>);
  routines.add("UPBEST2", procedure<UPBEST2>);
  routines.add("UPBEST3", procedure<UPBEST3>);
  routines.add("UPVV1", procedure<UPVV1>);
  routines.add("UPVV2", procedure<UPVV2>);
  routines.add("UPVV3", procedure<UPVV3>);
}

}  // namespace screens
