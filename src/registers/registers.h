#pragma once

// Registers, appointments, cash book and stock: the windowed registers of the
// articles, the invoice item series and the appointments, the order control
// with its account statement and print, the text-mode control overview, the
// fourteen-day list and carry-over of the appointments, the cash-book and
// year-end menus with the voucher numbering and the inventory entry.
#include <string_view>

class QWidget;

namespace registers {

// ArtikelEingabe: the register of the articles and services of work area 6,
// opened by the case form's table set, over `owner`. Afterwards the table
// stands on its first record and the area selected before is selected. True.
bool ArtikelEingabe(QWidget* owner);

// SerienEingabe: the register of the invoice item series. It edits a copy and
// writes it back over serie when the user keeps the changes and changed
// something. The articles must be open in work area 6. True.
bool SerienEingabe(QWidget* owner);
// Seriendruck: the series list of the register's copy, on the printer; false
// when the printer failed and the user gave up.
bool Seriendruck(QWidget* owner);

// AuftrKontrolle: the control overview of the case on which work area 1
// stands (the case form's table set open), `caseNumber` its number as six
// characters; afterwards area 1 stands on the case shown last. True.
bool AuftrKontrolle(std::string_view caseNumber, QWidget* owner);
// KontrRech2: the account statement of the case of work area 1 into cString
// and the statement pane oMle, the sums into the control overview's values.
void KontrRech2();
// KontrDruck: the head of the case of work area 1 and the statement text
// `text`, wrapped at 79 characters, on the printer; false when the printer
// failed and the user gave up.
bool KontrDruck(std::string_view text, QWidget* owner);

// KONTR: the text-mode control overview of a case, case after case until
// the order-number prompt is left with "!".
void KONTR();

// TerminEingabe: the register of the appointments, which it opens in work
// area 9 and leaves open there on its first entry; the area selected before
// is selected again. True.
bool TerminEingabe(QWidget* owner);
// TERMINE: the appointments of today and the next fourteen days on the
// console, page by page; reminders only five days ahead. The work areas are
// left as it found them. At start-up an empty list goes by without a word
// and without waiting.
void TERMINE(bool atStartUp = false);
// UEBTERM: the marked appointments of one year copied into another.
void UEBTERM();

// KASSEF and JAMENUF: the cash-book and year-end menus.
void KASSEF();
void JAMENUF();
// BELEGNR: the cash-book entries from a day on numbered in the order of their days.
void BELEGNR();
// PRINV: the counted stock and purchase price of every article, page by page.
void PRINV();

// Makes the registers callable by their system names.
void registerRoutines();

}  // namespace registers
