/*
 * Connects the name of a record step with its function, so that a caller holding the name as text
 * can run the step. registerRoutines enters the names in the table that rt::expr::routines hands
 * out, in groups of three for the steps of one screen.
 */
#include "rt/expr/registry.h"
#include "textmode/screens/screens.h"

namespace screens {

using rt::expr::procedure;

// The test fixture calls this from its constructor, and GoogleTest builds a new fixture for each
// test, so one process can enter the same names repeatedly.
void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  // The function is a template argument and checked by the compiler; the string beside it is not,
  // so the two spellings have to be kept alike by hand.
  routines.add("UPBEST1", procedure<UPBEST1>);
  routines.add("UPBEST2", procedure<UPBEST2>);
  routines.add("UPBEST3", procedure<UPBEST3>);
  routines.add("UPVV1", procedure<UPVV1>);
  routines.add("UPVV2", procedure<UPVV2>);
  routines.add("UPVV3", procedure<UPVV3>);
  routines.add("UPTERM1", procedure<UPTERM1>);
  routines.add("UPTERM2", procedure<UPTERM2>);
  routines.add("UPTERM3", procedure<UPTERM3>);
  routines.add("UPBUCH1", procedure<UPBUCH1>);
  routines.add("UPBUCH2", procedure<UPBUCH2>);
  routines.add("UPBUCH3", procedure<UPBUCH3>);
  routines.add("UPBETR1", procedure<UPBETR1>);
  routines.add("UPBETR2", procedure<UPBETR2>);
  routines.add("UPBETR3", procedure<UPBETR3>);
  routines.add("UPTEXT1", procedure<UPTEXT1>);
  routines.add("UPTEXT2", procedure<UPTEXT2>);
  routines.add("UPTEXT3", procedure<UPTEXT3>);
  routines.add("UPART1", procedure<UPART1>);
  routines.add("UPART2", procedure<UPART2>);
  routines.add("UPART3", procedure<UPART3>);
  routines.add("UPZART1", procedure<UPZART1>);
  routines.add("UPZART2", procedure<UPZART2>);
  routines.add("UPZART3", procedure<UPZART3>);
  routines.add("UPVERS1", procedure<UPVERS1>);
  routines.add("UPVERS2", procedure<UPVERS2>);
  routines.add("UPVERS3", procedure<UPVERS3>);
  routines.add("UPSER1", procedure<UPSER1>);
  routines.add("UPSER2", procedure<UPSER2>);
  routines.add("UPSER3", procedure<UPSER3>);
  routines.add("UPTX1", procedure<UPTX1>);
  routines.add("UPTX2", procedure<UPTX2>);
  routines.add("UPTX3", procedure<UPTX3>);
  routines.add("UPFOLG1", procedure<UPFOLG1>);
  routines.add("UPFOLG2", procedure<UPFOLG2>);
  routines.add("UPFOLG3", procedure<UPFOLG3>);
}

}  // namespace screens
