/*
 * Draws the editor's list of lines, its sum and the command line on the console. AUFBAU redraws
 * all of it from the table and at the same time renews what the commands rely on: az, the next
 * free screen row, aufzei, the number of lines, and sumrech. It takes the end of the last page
 * from merkzei, which therefore has to be right before the call.
 */
#include "print/print_state.h"
#include "rt/console/pause.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "textmode/invoicing/internal/run.h"

namespace invoicing {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kFirstRow = 3;
constexpr int kLastListRow = 19;
// After a page break the last lines stand at rows 4 to 18.
constexpr int kLastPageBottom = 18;
constexpr int kLastPageTop = 4;
constexpr int kRuleRow = 21;
constexpr int kCommandRow = 24;

void drawFrame() {
  rt::console::console().clear(kFirstRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
  Sage(kRuleRow, 0, rule());
  Sage(kCommandRow, 0, commandLine());
}

}  // namespace

EditorRun::EditorRun(Kind kind) : kind(kind), mbezeich(textWidth(), ' '), mbezeich2(15, ' ') {}

std::string commandLine() {
  return std::string("ä-ndern  l-öschen  e-infügen  g-ruppe  dru-cken  anz-eigen  ende"_cp850);
}

std::string rule() {
  std::string line;
  for (int n = 0; n < 80; ++n) line += std::string("─"_cp850);
  return line;
}

void showLine(int row, int number) {
  // The number shown is the line's place in the table, not the one in its text, so a moved line
  // appears renumbered.
  Sage(row, 0, rt::formatNumber(number, 2, 0) + " " + columns(line(number), 4, 71));
}

void showSum(const EditorRun& run) { Sage(kFirstRow, 72, amountText(run.sumrech)); }

void AUFBAU(EditorRun& run, bool lastPage) {
  drawFrame();
  // For the last page az starts below the list, so the loop breaks at once and the first page is
  // skipped.
  run.az = lastPage ? kLastListRow + 1 : kFirstRow;
  int count = 0;
  bool pageBreak = false;
  for (int n = 1; n <= kLines; ++n) {
    if (run.az > kLastListRow) {
      pageBreak = true;
      break;
    }
    if (lineEmpty(n)) break;
    showLine(run.az++, n);
    count = n;
  }
  if (pageBreak) {
    if (!lastPage) rt::console::pause(rt::console::console(), "     Weiter mit ENTER ...");
    drawFrame();
    int last = run.merkzei - 1;
    while (last > 1 && lineEmpty(last)) --last;
    for (int row = kLastPageBottom, n = last; row >= kLastPageTop && n >= 1; --row, --n) showLine(row, n);
    run.az = kLastListRow + 1;
    count = run.merkzei - 1;
  }
  // Summed anew over the whole table, including lines that are not on the screen.
  run.sumrech = 0;
  for (int n = 1; n <= kLines && !lineEmpty(n); ++n) run.sumrech = rt::toCents(run.sumrech + leadingAmount(n));
  showSum(run);
  run.aufzei = count;
}

}  // namespace invoicing
