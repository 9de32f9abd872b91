#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// The frame of the list reports. A report sets unr and ueb, calls UEBDR and
// leaves when funk is "!", calls SCPR and leaves when it answers false, writes
// its pages with Sage, and ends with LENDE.

// The choice of the output sub-menu AdMenu into funk: "1" view on the screen,
// "2" print, "!" leave (also Esc).
void UEBDR();
// Lines per page into max (19 on the screen, 50 on paper) and the printer on
// for "2". False when the user abandoned an unready printer: funk is "!" then
// and the report prints nothing.
bool SCPR();
// The end of the list: a pause on the screen, the last page on paper; the left
// print margin back at 0.
void LENDE();

// A text at a row and column of a page.
struct PageText {
  int row = 5;
  int column = 0;
  std::string text;
};

// The head of a list page: today's date at row 1, column 1 and the page
// number after "Seite " at row 1, the title at row 2 with a rule of "=" under
// it, the column heads, and a rule of "-" under them, which the lines follow.
struct PageHead {
  std::string title;
  int titleColumn = 20;
  std::size_t titleRule = 0;
  int pageColumn = 56;
  std::vector<PageText> heads;
  int ruleRow = 6;
  int ruleColumn = 1;
  std::size_t ruleLength = 0;
};

// Writes the head with the page number `page`.
void writePageHead(const PageHead& head, int page);

// The pages of a list report and its working values: the output choice, the
// page length max, the row of the last line written zei, the page number snr
// and whether the first page is still to come (sch1).
class ListPages {
 public:
  // funk " " and the menu number and title that the output choice shows.
  ListPages(std::string_view unr, std::string_view ueb);

  // UEBDR; false when the user left there.
  [[nodiscard]] bool chooseOutput();
  // SCPR; false when the user gave up an unready printer.
  [[nodiscard]] bool startPrinter();
  // The printer off while a selection is asked on the screen, and on again
  // after it, the screen cleared on paper; false when the user gave up an
  // unready printer.
  void printerOffForInput() const;
  [[nodiscard]] bool printerOnAfterInput() const;

  bool onScreen() const;
  int max() const;
  bool firstPage() const { return firstPage_; }
  // The next record needs a new page.
  bool full() const { return zei > max(); }

  // A new page: after the first, the prompt on the screen or a new sheet on
  // paper; then the screen cleared (on paper only after a sheet's prompt),
  // the head written with the page number, which then counts on, and zei at
  // the head's last row. False when the user left at the prompt.
  [[nodiscard]] bool newPage(const std::function<void(int page)>& head, int lastHeadRow = 6);
  [[nodiscard]] bool newPage(const PageHead& head);
  // The prompt between screen pages, below the last line written; false when
  // the user typed "!" (F10) and the prompt lets him leave.
  [[nodiscard]] bool screenPrompt() const;

  // LENDE.
  void end() const;

  int zei = 65;
  int snr = 1;
  std::string prompt;
  bool leaveAtPrompt = true;
  // On paper fed by hand a prompt of its own after each new sheet, when not
  // empty; Esc there leaves as "!" at the screen's prompt does.
  std::string sheetPrompt;

 private:
  bool firstPage_ = true;
};

}  // namespace print
