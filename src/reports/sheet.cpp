#include "reports/internal/sheet.h"

#include <optional>

#include "rt/console/progress.h"
#include "shell/text_mode.h"

namespace reports {

namespace {

// "!" at a page prompt: the report ends at once.
struct LeftAtPrompt {};
// Esc in the selection: the report ends before it has begun.
struct LeftAtSelection {};

// The screen's last row stays for the prompt that follows the lines.
constexpr int kLastScreenRow = 23;
constexpr int kLastSheetRow = 60;

}  // namespace

Sheet::Sheet(std::string_view unr, std::string_view ueb) : pages(unr, ueb) {}

void Sheet::run() {
  if (!pages.chooseOutput()) return leaveAtChoice();
  // A printer given up ends the report as "!" does, before anything is written.
  try {
    if (printerFirst()) {
      if (!pages.startPrinter()) return shell::endAction();
      pages.printerOffForInput();
      select();
      if (!pages.printerOnAfterInput()) return shell::endAction();
    } else {
      select();
      if (!pages.startPrinter()) return shell::endAction();
    }
    walk(open());
    totals();
    listEnd();
    finish();
  } catch (const LeftAtPrompt&) {
    leaveAtPrompt();
  } catch (const LeftAtSelection&) {
    leaveAtChoice();
  }
}

void Sheet::leaveSelection() { throw LeftAtSelection{}; }

void Sheet::leaveAtChoice() { shell::endAction(); }

void Sheet::leaveAtPrompt() { shell::endAction(); }

void Sheet::newPage() {
  if (!pages.newPage([this](int page) { head(page); }, headRows())) throw LeftAtPrompt{};
}

int Sheet::nextOnPage(int step) {
  if (pages.zei + step > (pages.onScreen() ? kLastScreenRow : kLastSheetRow)) newPage();
  return next(step);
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
  for (; !area.eof(); area.skip()) {
    if (progress) progress->step();
    Verdict verdict = testsBeforeDeleted() ? test() : Verdict::List;
    if (verdict == Verdict::Stop) break;
    if (verdict == Verdict::Pass || area.deleted()) continue;
    if (paged() && pageBeforeTests() && pages.full()) newPage();
    if (!testsBeforeDeleted()) verdict = test();
    if (verdict == Verdict::Stop) break;
    if (verdict == Verdict::Pass) continue;
    beforePage();
    if (paged() && pages.full()) newPage();
    lines();
    afterLines();
  }
}

}  // namespace reports
