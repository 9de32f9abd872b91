#pragma once

// Letters, dunning and standard texts: the dunning dialog of a case with the
// letter parts it composes, the account statement it shows, the print of a
// letter and the letters stored per case and level; the correspondence menu
// with the standard letter, the death-notice form and its layout editor; the
// prints of stored letters and follow-up pages; the standard texts.
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace letters {

// Mahnung: the dunning dialog of the case that is the current record of work
// area 1, its order lines open in work area 3 and its insurance lines in work
// area 2, over the window of `owner`. It opens on the level of the case's last
// stored letter, prints, stamps and stores letters, and returns when the user
// ends it; the stored letters stay open in work area 19 and the work area
// selected before is selected again. Always true.
bool Mahnung(QWidget* owner);

// BRMENUF: sub-menu 3 "Korrespondenz" over the main menu's picture; it
// returns on its exit line, F10 or Esc.
void BRMENUF();

// DRFIRMA: the death-notification letter about a case to an address of the
// register: the case asked for (or the one whose number the case form
// passes, right-aligned in six characters), the addressee by its address key,
// the lines edited, the copies and an envelope printed, and a note of it
// appended to the case's memo. From the menu it opens the case table and the
// address register itself; leaving early there closes every table.
void DRFIRMA(std::optional<std::string> cAuf = std::nullopt);

// Formedit: the elements of a form table in a window of their own, a browse
// over an edit panel, each change stored under the record's lock; the form
// table is open in work area 14 while the window is, and the work area
// selected before is selected again. Always true.
bool Formedit(std::string_view form);

// Freitext: the standard texts of the invoices and statements (vektexte,
// held exclusively), shown and edited on two pages. Ends with every table
// closed.
void Freitext();

// FOLGDR: the follow-up page that is the current record of the selected work
// area, as many times as the user asks: its 58 lines at rows 3 to 60, column
// 8. The question stays on the cleared screen for the caller to draw over.
void FOLGDR();

// Whether a stored letter's addressee key makes it a serial letter: it begins
// with "serie" in any case, since the letter screen stores keys upper-cased.
bool serialLetterKey(std::string_view adrschl);

// TXDR: the stored letter that is the current record of work area 8, as many
// times as the user asks. A serial letter goes to the client of every case of
// work area 1 (in its case-number order) from the number in the first six
// characters of n1 to the one in n2, one page each. Work area 8 is selected afterwards.
void TXDR();

// Makes BRMENUF, Freitext and DrFirma callable by their system names.
void registerRoutines();

}  // namespace letters
