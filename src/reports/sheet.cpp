#include "reports/internal/sheet.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "rt/console/pause.h"
#include "rt/console/progress.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "shell/text_mode.h"

namespace reports {

namespace {

using namespace rt::literals;

// "!" at a page prompt: the report ends at once.
struct LeftAtPrompt {};
// Esc in the selection: the report ends before it has begun.
struct LeftAtSelection {};

// The screen's last row stays for the prompt that follows the lines.
constexpr int kLastScreenRow = 23;
constexpr int kLastSheetRow = 60;
constexpr std::uint64_t kProgressStride = 16;

}  // namespace

Sheet::Sheet(std::string_view unr, std::string_view ueb) : pages(unr, ueb) {}

bool Sheet::ask() {
  if (!pages.chooseOutput()) {
    leaveAtChoice();
    return false;
  }
  try {
    // A printer given up ends the report as "!" does, before anything is written.
    if (printerFirst() && !startBeforeSelection()) {
      shell::endAction();
      return false;
    }
    select();
    return true;
  } catch (const LeftAtSelection&) {
    leaveAtChoice();
    return false;
  }
}

// A printer that fails at its start is started again at "Ja", the output as
// chosen: the choice is not asked again.
bool Sheet::startBeforeSelection() {
  bool started = false;
  const bool tried = print::printRetrying([this, &started] {
    started = pages.startPrinter();
    if (started) pages.printerOffForInput();
  });
  return tried && started;
}

void Sheet::list() {
  try {
    if (!(printerFirst() ? pages.printerOnAfterInput() : pages.startPrinter())) return shell::endAction();
    walk(open());
    totals();
    if (!listed_ && !hasTotals_) sayNothingFound();
    listEnd();
    finish();
  } catch (const LeftAtPrompt&) {
    leaveAtPrompt();
  }
}

void Sheet::leaveSelection() { throw LeftAtSelection{}; }

void Sheet::leaveAtChoice() { shell::endAction(); }

void Sheet::leaveAtPrompt() { shell::endAction(); }

void Sheet::newPage() {
  if (!pages.newPage([this](int page) { head(page); }, headRows())) throw LeftAtPrompt{};
}

void Sheet::keepTogether(int rows) {
  if (pages.zei + rows > (pages.onScreen() ? kLastScreenRow : kLastSheetRow)) newPage();
}

int Sheet::nextOnPage(int step) {
  keepTogether(step);
  return next(step);
}

// Below the selection, on rows cleared of its hints, with nothing printed;
// on paper the list's end does not wait for a key, so the user is asked for one here.
void Sheet::sayNothingFound() {
  rt::console::Console& console = rt::console::console();
  const int row = std::min(console.screen().cursorRow() + 1, rt::console::kLastRow - 1);
  console.clear(row, 0, row + 1, rt::console::kLastColumn);
  console.write(row, 1, "Keine Einträge für diese Auswahl."_cp850);
  if (!pages.onScreen()) rt::console::pause(console, " Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
}

void Sheet::write(const print::ListLine& line, int step) { pages.zei += line.write(next(step)) - 1; }

void Sheet::writeOnPage(const print::ListLine& line, int step) {
  const int below = line.rows() - 1;
  static_cast<void>(line.write(nextOnPage(step + below) - below));
}

void Sheet::walk(rt::db::WorkArea& area) {
  // On the screen the listed lines show that the run goes on.
  std::optional<rt::console::Progress> progress;
  if (!pages.onScreen() || !writesWhileWalking()) progress.emplace(area.lastRec());
  // The page length is set before the loop and stays; asked once, not per record.
  const int lastRow = pages.max();
  const auto full = [&] { return paged() && pages.zei > lastRow; };
  std::uint64_t visited = 0;
  for (; !area.eof(); area.skip()) {
    // The progress line reads the clock: at the first record and every few after it.
    if (progress && ++visited % kProgressStride == 1) progress->advance(visited);
    Verdict verdict = testsBeforeDeleted() ? test() : Verdict::List;
    if (verdict == Verdict::Stop) break;
    if (verdict == Verdict::Pass || area.deleted()) continue;
    if (pageBeforeTests() && full()) newPage();
    if (!testsBeforeDeleted()) verdict = test();
    if (verdict == Verdict::Stop) break;
    if (verdict == Verdict::Pass) continue;
    beforePage();
    if (full()) newPage();
    listed_ = true;
    lines();
    afterLines();
  }
  // The last count, which the stride may have passed over.
  if (progress) progress->advance(visited);
}

}  // namespace reports
