#pragma once

// The text-mode record screens: for each table kept in text mode its three
// steps, which the maintenance frames call by the names in prog1 to prog3
// ("upart1" is UPART1): step 1 reads the key into nr and seeks it, step 2 is
// the entry mask of the current record, step 3 shows it and asks whether it
// is to be changed or deleted.

namespace screens {

// Cases and pre-need contracts; UPBEST3 deletes a whole case.
void UPBEST1();
void UPBEST2();
void UPBEST3();
// The insurer letter slots of a case.
void UPVV1();
void UPVV2();
void UPVV3();
// Appointments, cash-book entries and daily balances, kept by date.
void UPTERM1();
void UPTERM2();
void UPTERM3();
void UPBUCH1();
void UPBUCH2();
void UPBUCH3();
void UPBETR1();
void UPBETR2();
void UPBETR3();
// The standard texts of the cash book, "10" to "99".
void UPTEXT1();
void UPTEXT2();
void UPTEXT3();
// Articles and services; their stock receipts, which book into the stock.
void UPART1();
void UPART2();
void UPART3();
void UPZART1();
void UPZART2();
void UPZART3();
// The address register; every address stored is recorded for the exchange.
void UPVERS1();
void UPVERS2();
void UPVERS3();
// The lines of the standard invoice series.
void UPSER1();
void UPSER2();
void UPSER3();
// Stored letters and follow-up pages, printed from their screens.
void UPTX1();
void UPTX2();
void UPTX3();
void UPFOLG1();
void UPFOLG2();
void UPFOLG3();

// Makes every step callable by its name.
void registerRoutines();

}  // namespace screens
