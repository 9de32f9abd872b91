#pragma once

namespace frames {

// BEWEGV's create: the number of the case's next letter slot into cZeile, one
// after its last; a case that has slot 99 gets none.
[[nodiscard]] bool nextSlot();
// BEWEGV's fourth function: a case's slots listed and their cover letters
// printed, case after case.
void slotOverview();

}  // namespace frames
