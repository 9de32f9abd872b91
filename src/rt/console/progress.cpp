#include "rt/console/progress.h"

#include <algorithm>
#include <string>

#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/value.h"

namespace rt::console {

namespace {

constexpr int kRow = 12;
constexpr int kColumn = 10;
constexpr std::size_t kWidth = 60;
// Often enough to look alive, seldom enough to cost nothing.
constexpr double kInterval = 0.25;

// A count with points between the thousands, as a German reader writes it.
std::string grouped(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

// The progress row, written without moving the cursor: what the run writes
// next goes where it would have gone without the line.
void writeProgressRow(const std::string& text) {
  Console& console = rt::console::console();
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
  ++done_;
  if (!shown_ || done_ == total_) {
    show(done_);
    return;
  }
  // A clock that went back has passed midnight.
  const double now = rt::secondsOfDay();
  if (now >= shownAt_ + kInterval || now < shownAt_) show(done_);
}

void Progress::show(std::uint64_t done) {
  writeProgressRow("Bitte warten ... " + grouped(std::min(done, total_)) + " von " + grouped(total_));
  shown_ = true;
  shownAt_ = rt::secondsOfDay();
}

}  // namespace rt::console
