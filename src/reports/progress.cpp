#include <algorithm>
#include <string>
#include <utility>

#include "reports/internal/progress.h"
#include "rt/console/text_console.h"

namespace reports {

namespace {

constexpr int kRow = 12;
constexpr int kColumn = 10;
constexpr std::size_t kWidth = 60;
constexpr std::uint64_t kEvery = 1000;

// A count with points between the thousands, as a German reader writes it.
std::string grouped(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

// The progress row, written without moving the cursor: what the run writes
// next goes where it would have gone without the line.
void writeProgressRow(const std::string& text) {
  rt::console::Console& console = rt::console::console();
  const int row = console.screen().cursorRow();
  const int column = console.screen().cursorColumn();
  console.write(kRow, kColumn, rt::padRight(text, kWidth));
  console.screen().setCursor(row, column);
}

}  // namespace

Progress::Progress(std::uint64_t total) : total_(total) {}

Progress::~Progress() {
  if (shown_) writeProgressRow("");
}

void Progress::step() {
  if (++done_ % kEvery == 0 || done_ == total_) show(done_);
}

void Progress::show(std::uint64_t done) {
  writeProgressRow("Bitte warten ... " + grouped(std::min(done, total_)) + " von " + grouped(total_));
  shown_ = true;
}

BuildProgress::BuildProgress(rt::db::WorkArea& area) : line_(area.lastRec()), previous_(rt::setBusyHandler({})) {
  rt::setBusyHandler([this, &area] {
    line_.show(area.recNo());
    if (previous_) previous_();
  });
}

BuildProgress::~BuildProgress() { rt::setBusyHandler(std::move(previous_)); }

}  // namespace reports
