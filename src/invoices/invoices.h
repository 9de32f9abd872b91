#pragma once

// The invoice editors: a case's order lines copied into a private scratch
// table, edited in a dialog with a browse and an edit panel, their section
// totals kept as the lines change, and written back with their tracking.
#include <string_view>

class QWidget;

namespace invoices {

// Rech3Eingabe: the editor of the invoice lines (sections I, II and III) of
// case `cAuf` (six characters, as Str(auftrnr,6,0)) over the case form
// `owner`, which has the case set open with the case current in work area 1.
// False when the user gave up at a line another workstation holds (nothing
// changed); true once the dialog has closed, whether or not the lines were
// written back.
bool Rech3Eingabe(std::string_view cAuf, QWidget* owner);

// Makes Rech3Eingabe and its line routines callable by their system names:
// the case form calls the editor, its edit panel the handlers.
void registerRoutines();

}  // namespace invoices
