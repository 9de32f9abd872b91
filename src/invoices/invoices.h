#pragma once

// The invoice editors: a case's order lines copied into a private scratch
// table, edited in a dialog with a browse and an edit panel, their section
// totals kept as the lines change, and written back with their tracking; the
// one-off invoice, which stores nothing, and the batch of invoices received
// from suppliers, which files statement lines for many cases.
#include <string_view>

#include "invoices/current_run.h"
#include "invoices/scratch_table.h"

class QWidget;

namespace invoices {

// Rech3Eingabe: the editor of the invoice lines (sections I, II and III) of
// case `cAuf` (six characters, as Str(auftrnr,6,0)) over the case form
// `owner`, which has the case set open with the case current in work area 1.
// False when the user gave up at a line another workstation holds (nothing
// changed); true once the dialog has closed, whether or not the lines were
// written back.
bool Rech3Eingabe(std::string_view cAuf, QWidget* owner);

// Rech4Eingabe: a one-off invoice over case `cAuf`: twenty blank lines to
// fill from the article register and print; the case's order lines are
// neither read nor written. Always true.
bool Rech4Eingabe(std::string_view cAuf, QWidget* owner);

// Rech5Eingabe: the editor of the statement lines (section "3") of case
// `cAuf`, beside the totals of its invoice lines, the payments received and
// the balance. False when the user gave up at a line another workstation
// holds (nothing changed); true once the dialog has closed.
bool Rech5Eingabe(std::string_view cAuf, QWidget* owner);

// StapelEingabe: the batch of invoice lines received from suppliers, each
// tagged with its case; saved, they are filed as statement lines of their
// cases. Starts with the number of the case current in work area 1. Always true.
bool StapelEingabe(QWidget* owner);

// Makes the editors and their line routines callable by their system names:
// the case form calls the editors, their edit panels the handlers.
void registerRoutines();

}  // namespace invoices
