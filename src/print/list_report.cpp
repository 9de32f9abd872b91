/*
 * Runs a list from the choice of screen or paper through its pages to its end. The choice lives in
 * the memvar funk and the page length in max; both are read anew at each use, so the free
 * functions and ListPages see the same state. A report chooses the output, starts the printer,
 * asks for a new page whenever the present one is full, and closes the list last.
 */
#include "print/list_report.h"

#include <string>

#include "print/list_line.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/value_names.h"
#include "rt/console/keys.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/expr/registry.h"

namespace print {

namespace {

using namespace rt::literals;

std::string choice() { return textValue(var::funk, " "); }

// The output sub-menu of the shell; without it there is nothing to choose.
std::string askOutput() {
  const rt::Value code = rt::expr::callIfRegistered("AdMenu");
  // Esc comes back from the menu as "0" and is turned into the "!" that means leaving.
  return code.isNil() || textOf(code) == "0" ? "!" : textOf(code);
}

}  // namespace

void UEBDR() {
  askingWhatToPrint("Bildschirm oder Drucker");
  rt::console::console().clear();
  BILD();
  setValue(var::funk, " ");
  // Any other code asks again, and each round writes the frame's texts anew, the time included.
  for (std::string funk = " "; funk != "1" && funk != "2" && funk != "!";) {
    Sage(2, 2, textValue(var::unr, ""));
    Sage(2, 9, textValue(var::ueb, ""));
    Sage(3, 50, rt::today());
    Sage(3, 65, rt::timeText());
    funk = askOutput();
    setValue(var::funk, funk);
  }
}

// Sets max before the printer is asked for, and clears the screen even when the user gave up, so
// the question about the printer does not stay there.
bool SCPR() {
  bool printing = true;
  if (choice() == "1") {
    setValue(var::max, 19);
    Drucker_aus();
  } else {
    setValue(var::max, 50);
    setValue(var::nP, 2);
    printing = Drucker_an(2);
  }
  rt::console::console().clear();
  return printing;
}

// Whatever is not "1" counts as paper here, so a report that was left with "!" must return without
// this call.
void LENDE() {
  if (choice() == "1") {
    rt::console::pause(rt::console::console(), " Weiter mit ENTER ...");
  } else {
    // The sheet goes out while the printer is still on; the margin is set back afterwards so that
    // the next list does not inherit it.
    NeueSeite();
    Drucker_aus();
  }
  setPrintMargin(0);
}

// Writes from top to bottom, since a line printer cannot go back up. The column heads must
// therefore be given in row order, between the title's rule and ruleRow.
void writePageHead(const PageHead& head, int page) {
  Sage(1, 1, rt::today());
  Sage(1, head.pageColumn, "Seite " + figureText(page, 3, 0));
  Sage(2, head.titleColumn, head.title);
  Sage(3, head.titleColumn, std::string(head.titleRule, '='));
  for (const PageText& text : head.heads) Sage(text.row, text.column, text.text);
  Sage(head.ruleRow, head.ruleColumn, std::string(head.ruleLength, '-'));
}

ListPages::ListPages(std::string_view unr, std::string_view ueb)
    : prompt(" Weiter mit ENTER ... / F10 = zurück zur Übersicht"_cp850) {
  setValue(var::funk, " ");
  setValue(var::unr, std::string(unr));
  setValue(var::ueb, std::string(ueb));
}

bool ListPages::chooseOutput() {
  UEBDR();
  return choice() != "!";
}

bool ListPages::startPrinter() { return SCPR(); }

void ListPages::printerOffForInput() const {
  if (!onScreen()) Drucker_aus();
}

bool ListPages::printerOnAfterInput() const {
  if (onScreen()) return true;
  if (!Drucker_an(2)) return false;
  // The answers go before the run's progress line comes, which no sheet takes away.
  rt::console::console().clear();
  return true;
}

bool ListPages::onScreen() const { return choice() == "1"; }

int ListPages::max() const { return static_cast<int>(numberValue(var::max)); }

bool ListPages::newPage(const std::function<void(int page)>& head, int lastHeadRow) {
  bool sheetAsked = false;
  // The first page needs neither a prompt nor a new sheet, as nothing stands before it.
  if (!firstPage_) {
    if (onScreen()) {
      // Leaving here keeps snr, zei and the first-page mark as they were.
      if (!screenPrompt()) return false;
    } else {
      NeueSeite();
      sheetAsked = !sheetPrompt.empty() && sheetsFedByHand();
      // The wait comes before the test of leaveAtPrompt, so the prompt holds the run even where
      // Esc may not leave.
      if (sheetAsked &&
          rt::console::waitForKey(rt::console::console(), sheetPrompt, rt::console::Coming::OnItsOwn) ==
              rt::console::key::Esc &&
          leaveAtPrompt)
        return false;
    }
  }
  // On paper the screen keeps what it shows, a run's progress line above all,
  // unless a sheet's prompt stands there: the printer's start cleared it.
  if (onScreen() || sheetAsked) rt::console::console().clear();
  firstPage_ = false;
  // The head gets the present number and snr counts on. With zei at the head's last row, a caller
  // writes its record at ++zei.
  head(snr++);
  zei = lastHeadRow;
  return true;
}

bool ListPages::newPage(const PageHead& head) {
  return newPage([&head](int page) { writePageHead(head, page); }, head.ruleRow);
}

bool ListPages::screenPrompt() const {
  rt::console::Console& console = rt::console::console();
  if (rt::console::waitForKey(console, prompt) != '!') return true;
  // The blanks F10 types after its "!" belong to no one.
  console.keyboard().clear();
  // Where leaving is not allowed, "!" goes on to the next page like another key.
  return !leaveAtPrompt;
}

void ListPages::end() const { LENDE(); }

}  // namespace print
