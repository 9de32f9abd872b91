#pragma once

namespace exchange {

// FallAbgleich: walks the cases 129999 to 139999 of the form's table (work
// area 1) and of the head office's copy on the stick (\VEK\Abgleich\Z\best)
// side by side in number order and writes what differs onto the stick: a row
// per step in abgl\abgleich, the cases concerned and the findings in
// abgl\bestabgl. Neither case table changes; area 1 is put back where it was.
// A missing stick, folder or table, or a head-office table of another
// layout, is told and nothing is written.
void FallAbgleich();

}  // namespace exchange
