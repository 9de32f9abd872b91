#pragma once

// Insurance claims and insurer addresses: the insurance lines of a case in
// the claims dialog with its insurer picker and claim letters, the same
// letters in text mode, the batch of insurance payments received, and the
// register of insurer addresses with its letter head and envelope.
#include <string_view>

#include "exchange/exchange.h"

class QWidget;

namespace insurance {

// VersEingabe: the claims dialog of case `cAuf` (six characters, as
// Str(auftrnr,6,0)) over the case form `owner`, which has its table set open
// with the case current in work area 1. False when the user gave up at a line
// another workstation holds (nothing changed, no line left locked); true once
// the dialog has closed, whether or not the lines were written back.
bool VersEingabe(std::string_view cAuf, QWidget* owner);

// Records a written insurance line in tvv, held in `tvv`: the last triple of
// the line (its case number and slot from the after image), found by walking
// the case's triples back from the end, takes the new after and difference
// images when it is still pending here, keeping its before image; otherwise
// the triple is appended.
void recordLine(exchange::TrackingTable& tvv, const exchange::Triple& triple);

// Registers the routines the case form, the edit panels, the frames and the
// forms menu call by name.
void registerRoutines();

}  // namespace insurance
