#include "rt/expr/registry.h"
#include "textmode/invoicing/invoicing.h"

namespace invoicing {

using rt::expr::procedure;

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("PRRECH", procedure<PRRECH>);
  routines.add("PRRECH2", procedure<PRRECH2>);
  routines.add("PROFF", procedure<PROFF>);
}

}  // namespace invoicing
