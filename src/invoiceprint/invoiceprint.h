#pragma once

// Invoice, statement and cheque printing: the invoice and the statement of
// costs of a case with their totals stored and their lines archived, the
// statement's follow-up records and documents, the cheque with the amount in
// digit words, the instalment plan, and the printer-code font switch of the
// prints.
#include <optional>
#include <string>
#include <string_view>

#include "print/printer_commands.h"

class QWidget;

namespace invoiceprint {

// Rechdruni: the invoice of case `cAuf` (Str(auftrnr,6,0)) in `anz` copies,
// dated `zdate`, with the closing texts when `textjn` begins with "J"; an
// `edrucker` beginning with "E" takes the Epson codes. Called by an editor
// (`editor` given, its window or none) it asks the field correction first,
// proposing the installation's letterhead where it has one and asking about a
// named letterhead that is missing before anything is printed, and
// prints the lines of the editor's scratch table in work area 13, else the
// case's order lines. After a print the case holds the totals and the date;
// the lines go to the archive either way, both as one whole store. A one-off invoice (`oneOff`) prints
// every line of the scratch table and stores nothing. A failing printer is
// offered again ("Nochmal drucken?"): "Ja" prints the copies as answered,
// "Nein" prints and stores nothing. Nothing at all while the DM leads.
void Rechdruni(std::string_view cAuf, std::string_view edrucker, std::string_view zdate, std::string_view textjn,
               double anz, std::optional<QWidget*> editor = std::nullopt, bool oneOff = false);

// Rechdr2uni: the statement of costs of case `cAuf` on the page printer,
// whatever the port setting, each copy's first page on the installation's
// letterhead where it has one: the invoice totals, the statement lines, the
// payments received and the remaining amount or credit with their texts.
// With `dialog` given (the calling window, or none) the account and the print
// options are asked first, and the lines come from the cost statement
// editor's scratch table in work area 13, or with `edrucker` "K" from the
// order lines; without, `anz` copies from the order lines. Then the
// statement total and date go into the case, the follow-up appointment and
// the archive are written as one whole store, and the cover letter, picture pages and envelope
// follow. A failing printer is offered again as the invoice's is, each
// document's print on its own. Nothing at all while the DM leads.
void Rechdr2uni(std::string_view cAuf, std::string_view edrucker, std::string_view zdate, double anz,
                std::optional<QWidget*> dialog = std::nullopt);

// How the follow-up appointment of a statement on the partner firm's account
// begins, with the installation's partner name ("Heute Fax an Omvira für ");
// the surname and the case number follow it.
std::string partnerFollowUpPhrase(std::string_view partner);
std::string partnerFollowUpPhrase();

// SCHECK: the text-mode cheque print: a case number makes out the case's
// credit to its contact person, an address code an amount typed to that
// address; the amount is written in digit words too. Runs until "!" is typed
// at the number prompt, then closes every table.
void SCHECK();

// Raten: the amount `nEB` in six instalments, the first (`nRate1`) taking
// what the rounding of the other five (`nRate`, whole units) leaves; the
// result is the amount with the fee `nBG`.
double Raten(double nEB, double nBG, double& nRate1, double& nRate);

// Z1214: what a print puts in front of a text to switch to bold 12-point,
// bold 14-point or normal print: ESC and one of the printer kind's codes
// (the named values z12p, z14p, znorm). On the page printer a code it knows
// becomes the font of what follows (aFonts) and an empty text; anything else
// passes unchanged. On the line printer the code passes and aFonts empties.
std::string Z1214(std::string_view cCode);

// Takes the control codes of the printer kind from the printer-command table
// into the named values z12p, z14p and znorm that Z1214 reads, and its page
// geometry for Sage, as a print does before it uses Z1214.
void takePrinterCodes(print::PrinterKind kind);

// BUCHST: the digits of an amount text in words between star fences,
// "250" giving "***zwei-fünf-null***" (CP850); other characters are passed
// over, so a text without digits gives "*****".
std::string BUCHST(std::string_view zahl);

// The installation's letterhead: the picture (.BMP, .JPG) in the data
// directory that the settings field dfile3 names, which the prints on the
// page printer draw over a letter's first page; empty when there is none.
std::string installationLetterhead();

// Makes the prints callable by their system names: Rechdruni (an editor's
// window as seventh argument, true as eighth for a one-off invoice),
// Rechdr2uni (the calling window as seventh argument), SCHECK, Raten (the
// two instalments handed back in its third and fourth argument), Z1214,
// and BUCHST, which reads the named value zahl and leaves its words in code.
void registerRoutines();

}  // namespace invoiceprint
