#pragma once

// Insurance claims and insurer addresses: the insurance lines of a case in
// the claims dialog with its insurer picker and claim letters, the same
// letters in text mode, the batch of insurance payments received, and the
// register of insurer addresses with its letter head and envelope.
#include <string_view>

#include "exchange/exchange.h"
#include "rt/core/value.h"

class QWidget;

namespace insurance {

// VersEingabe: the claims dialog of case `cAuf` (six characters, as
// Str(auftrnr,6,0)) over the case form `owner`, which has its table set open
// with the case current in work area 1. False when the user gave up at a line
// another workstation holds (nothing changed, no line left locked); true once
// the dialog has closed, whether or not the lines were written back.
bool VersEingabe(std::string_view cAuf, QWidget* owner);

// VERS4: the claim letters of the case whose number the insurer-letter frame
// took (nr), its lines standing in work area 2: the lines listed on the
// console, the letter chosen (or all) printed as often as asked, then the
// envelopes. A printer given up prints nothing more.
void VERS4();

// StapelVEingabe: the batch of insurance payments received over the case
// form `owner`, posted into the insurance lines of many cases when the user
// keeps it. With the pre-need set open it says that it serves funeral cases only.
bool StapelVEingabe(QWidget* owner);

// AdressEingabe: the register of insurer addresses in work area 5 over `owner`.
bool AdressEingabe(QWidget* owner);
// The register's handlers: an insert and a change are recorded in tvers (a
// change in TTFL\FVERS too), merged into the code's pending triple; an empty
// code or one another address holds is refused, codes are stored in upper
// case; a deletion removes every triple of the code. AdressEinfg answers 1
// when it keeps the new address back, AdressEntf 1 when the user keeps it.
// A change and its record are one store, "Adresse AOK": taken back, it is
// refused with why (an Error of kind Data), the address as before.
int AdressEinfg(rt::Array& aRechPos);
void AdressAend(rt::Array& aRechPos);
int AdressEntf(const rt::Array& aRechPos);
// Positions the selected table on the first code from `cVerskz` on.
void AdressSuch(std::string_view cVerskz);

// AdressBrief: the head of a letter to the address (from the register) or to
// the client of the case in work area 1 (from the case form) written to
// C:\QIRA\auftadr.txt in the Windows code page and opened in the word
// processor of the settings; a blank or unstartable one is named, the file stays.
// False when the file could not be written and the user gave up.
bool AdressBrief(std::string_view name1, std::string_view name2, std::string_view strasse, std::string_view plzOrt);
// AdressKuvert: the address on an envelope at the place the settings give;
// false when the printer failed and the user gave up.
bool AdressKuvert(std::string_view name1, std::string_view name2, std::string_view strasse, std::string_view plzOrt);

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
