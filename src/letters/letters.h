#pragma once

// Letters, dunning and standard texts: the dunning dialog of a case with the
// letter parts it composes, the account statement it shows, the print of a
// letter and the letters stored per case and level.

class QWidget;

namespace letters {

// Mahnung: the dunning dialog of the case that is the current record of work
// area 1, its order lines open in work area 3 and its insurance lines in work
// area 2, over the window of `owner`. It opens on the level of the case's last
// stored letter, prints, stamps and stores letters, and returns when the user
// ends it; the stored letters stay open in work area 19 and the work area
// selected before is selected again. Always true.
bool Mahnung(QWidget* owner);

}  // namespace letters
