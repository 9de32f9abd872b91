#pragma once

// Text-mode maintenance frames and the two currencies. A starter behind a menu
// line opens a table, sets the frame values (value_names.h) and runs its
// frame; the frame shows the function menu and calls the table's three steps
// by the names in prog1 to prog3:
// - step 1 reads the key into nr (blank on arrival) and seeks it in the
//   table it leaves selected, so that the end of the table means "not there";
//   "!" at the start of nr, or a date frame's 11.11.11.., leaves the function;
// - step 2 edits the current record (a blank one appended when creating),
//   locks it and runs its pair check where it has money pairs;
// - step 3 shows the record, asks, and leaves the answer in antw; when
//   deleting, "j" or "J" deletes the record.
// funk holds the function: "1" create, "2" show and change, "3" delete. Leaving
// a frame closes every table and discards every working value.
#include <string>

#include "rt/core/value.h"
#include "textmode/frames/value_names.h"

namespace frames {

// The frames. START, STFOLG, STTX and STVERS are one frame under four names;
// STBEST adds the case form as "N" and binds F9 to the case created; SSTAMM
// and KBSTAMM list their tables as "4"; BBSTAMM is keyed by date; BEWEGV
// keeps a case's letter slots and prints them as "4"; BEWART, BEWEGBU and
// BEWEGBUB keep any number of records under one key, the last two a date.
void START();
void STFOLG();
void STTX();
void STVERS();
void STBEST();
void SSTAMM();
void KBSTAMM();
void BBSTAMM();
void BEWEGV();
void BEWART();
void BEWEGBU();
void BEWEGBUB();
// STBEST over the pre-need contracts: their title on the case form, F9 left alone.
void VSTAMM();

// The starters behind the menu lines: each opens its tables and runs its frame.
void PRBEST();
void PRVV();
void PRVERS();
void PRART();
void PRZART();
void PRSER();
void PRTX();
void PRFOLG();
void PRTERM();
void PRBUCH();
void PRTEXT();
void PRBETR();

// The pair checks of the step-2 masks, on the current record after its mask
// was read: a zero side of each pair is filled from the other by the factor,
// the pair rows shown again, and each pair more than 0.01 EUR apart opens the
// pair-error box, which sets eurofehl to 1. The step sets eurofehl to 0
// before and reads its mask again when it came back 1.
void EURO2();    // articles: purchase and sales price, turnover
void EURO4();    // letter slots: policy amount, amount paid
void EUROBE2();  // daily balances
void EUROBU2();  // cash-book entries: receipt, payment
void EUROS2();   // invoice series: sales price
void EUROZ2();   // stock receipts: unit purchase price
void EUROK2();   // insurance sum and commission
// The pair-error box for the pair named in fehl_feld.
void EUROF();
// A number field's value as a mask shows it: right-aligned in `width`, or in
// the field's own width where that is wider, so that it covers all the entry
// field showed; wider still rather than asterisks.
std::string maskNumber(const rt::Value& value, int width, int decimals);

// The other side of a pair set from the leading one where the two are more
// than 0.01 EUR apart: the article's purchase price (after the inventory
// entry reads a row), vbetrag and betrag of the current record.
void EUROINV();
void EUROBEST();
void EUROFRIE();
// While prog begins with "x": the leading currency of the settings table
// switched between DM and EUR, shown at once in the screen's marker.
void EUROX();

// The frame's screen as the function running shows it, with a blank body:
// for a step whose pages take the whole screen, before it asks its next key.
void redrawHead();

// Makes the starters, VSTAMM and the upkeep callable by their system names;
// EURODRBU is the shell's, given the cash-book print's balance sugr1.
void registerRoutines();

}  // namespace frames
