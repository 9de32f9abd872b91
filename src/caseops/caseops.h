#pragma once

// The case operations that the case form calls by name: navigation and the
// end question, deletion, search, new case and copy, the spouse window, the
// hospital lookup and the client copy; the text-mode archive inquiry and case
// display, the order-number prompt with its lists, and the pre-need contracts.
// All of them work on the case table of work area 1 (best, or vbest for the
// pre-need contracts) with its lines in work areas 2 and 3 and the address
// register in work area 5, as the case form opens them.
#include <functional>
#include <string>
#include <string_view>

#include "caseops/pick_window.h"
#include "rt/core/value.h"
#include "rt/db/workarea.h"
#include "rt/gui/message_box.h"
#include "tables/whole_store.h"

class QWidget;

namespace caseops {

// Navigation. Each move first deletes a shown record that has no case number
// (0 or less) and releases the shown record's lock. Zurueck stays on the
// first case, VorSkip and so Vorwaerts on the last.
bool ZumAnfang();
bool Zurueck();
bool Vorwaerts();
bool ZumEnde();
bool VorSkip();

// True when no record of the selected work area has the key in that order;
// the area keeps its order and record.
bool IsIndexUnique(int nOrder, const rt::Value& xIndexValue);

// The end question of the case form. Yes saves the shown case from the entry
// fields, stores it as the last case shown, records the change and ends the
// program (rt::ProgramEnd); No and Cancel are answered to the form, which
// leaves through its own leaving sequence on No.
rt::gui::Answer AppQuit(QWidget* oDlg1, const rt::Value& aEditControls, const rt::Value& aData1, std::string_view cV);

// Deletes case nAuf, shown in work area 1, after asking: Yes with its
// insurance and order lines, No the case record alone; with either its pending
// tracking records go. Nothing is deleted before the case record is locked.
void Loeschen(QWidget* oDlg1, double nAuf);
// Deletes the case work area 1 stands on, which the caller holds: with its
// insurance and order lines when `withLines`, and its whole triples from the
// tracking tables of its set (tbest, with tvv and tauftr when the lines go;
// tvbest alone for a contract). Lines and tracking tables are all held before
// anything is deleted. `beforePurge` runs between the deletions and the purge.
// The deletion is one whole store ("Löschen von Auftrag 4711"), told by `tell`
// when taken back: false then. The case record's lock is released at the end.
bool deleteHeldCase(double number, bool withLines, bool preNeed, const std::function<void()>& beforePurge = {},
                    const tables::Tell& tell = {});
// Runs `visit` on each line of a case in a line table (work area 2 or 3),
// found through its case-number order.
void eachLineOf(int areaNumber, double number, const std::function<void(rt::db::WorkArea&)>& visit);

// Asks for a case number or a search text ("V name", "A client", "S street",
// or a name) and puts work area 1 on the case found; aData1 becomes its
// record image. Every way out that finds no case leaves the case shown.
void Suchen(QWidget* oDlg1, rt::Value& aData1, int nXsize, int nYsize);
// The search window over a second copy of work area 1's table: the key of
// the case picked, or cAuf after Esc.
std::string BestSuch(std::string_view cSuch, std::string_view cAuf, QWidget* oDlg1);

// Asks for a new case number and appends the case to work area 1, or with
// "B" and a number copies the shown case with its lines under that number.
// The new record stays locked for the caller; aData1 becomes the record image
// the caller saves against, and is returned.
rt::Value NeuVB(QWidget* oDlg1, rt::Value& aData1, int nXsize, int nYsize);

// The thousands digits of the case numbers this station hands out, for its
// transfer directory: the digits of the first branch whose pattern holds it,
// every digit when none does.
std::string branchDigits(std::string_view transferDirectory);

// The text-mode inquiry into the archive of closed cases.
void ARBEGES();
// The current record of the current work area, a whole case, on two screens
// or sheets through Sage, under the number nr; a wait after the first screen,
// and after the second when funk is "1" (on the screen).
void LBEGES();

// The lists behind the order-number prompts, over the case table of work
// area 1 in its case-number order (pre-need contracts when it holds vbest).
// H asks for letters and lists, page by page, the cases whose deceased's
// surname holds them (the client's for the choice "a"); no letters list every
// case. H10 lists the last ten cases, the highest first. Both leave area 1
// selected and auf and nr six blanks, so that the prompt asks again.
void H();
void H10();

// The order-number prompt of the text-mode screens. It asks while the named
// value it reads (its width is the field's) holds no number from 1 to 999999
// and answers that value as the key of area 1's case-number order (typed
// from the left or not), or the text typed when it begins with "!" (F10).
// The letter h or H alone (F2) runs H, a text beginning with h10 or H10 (F3)
// runs H10; the value is then blank and it asks again.
// The full-screen prompt reads auf after "Bitte Auftr-Nr eingeben : ", under
// the hint box at rows hintTop to hintTop + 2, selects area 1 and copies auf
// into nr; a list clears the screen below the head and waits after it.
std::string askOrderNumber(int hintTop = 8);
// Step 1 of the record screens reads nr after "Auftr-Nr      " at the row and
// column; a list stays below the prompt while the number is typed. With a
// named value `remembered`, a blank entry takes the last entry that began
// with no blank ("!" and the list words too), which that value keeps.
std::string askRecordNumber(int row, int column, std::string_view remembered = {});

// Main-menu item 9, the pre-need contracts: their maintenance, list and
// reports, and the questionnaire count behind code word 3.
void VMENUF();
// The maintenance of the contracts: their table set opened and the frame
// values set for the case screens in pre-need mode, then the maintenance
// frame VSTAMM.
void VPRBEST();
// The list of every contract, on the screen or the printer.
void VDRBEST();
// A contract with its insurance and order lines into the cases under a new
// number, its own articles booked out of stock; it leaves the contract tables.
void VUEBER();

// The spouse window of the case form: the stored spouse, or when none is
// stored the deceased's surname and address from the form's entry fields.
// Returns aEditControls.
rt::Value Ehe(QWidget* oDlg1, const rt::Value& aEditControls, int nXsize, int nYsize);
// The window itself over the seven spouse values; OK, Esc, F10 and PgDn
// write them into the case record, the close button writes nothing.
void Ehedialog(const rt::Array& aEhe, std::string_view cTitle, QWidget* oDlg1, int nXsize, int nYsize);

// The address register from the key on; a choice puts its key, first name
// line, street and town into the four texts and answers true; Esc answers
// false and leaves them.
bool Krankenhaus(std::string_view cVerskz, QWidget* oDlg1, std::string& cVerst0, std::string& cVerst1,
                 std::string& cVerst2, std::string& cVerst3);

// The deceased's surname, street and town into the client's entry fields.
// Returns aEditControls.
rt::Value Ansprech(const rt::Value& aEditControls);

// Makes every routine above callable by its system name.
void registerRoutines();

}  // namespace caseops
