#include "rt/console/progress.h"

#include <algorithm>
#include <utility>

#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/value.h"

namespace rt::console {

namespace {

// Often enough to look alive, seldom enough to cost nothing.
constexpr double kInterval = 0.25;

// A count with points between the thousands, as a German reader writes it.
std::string grouped(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

// A count that fills its places stays apart from a label without a blank at its end.
std::string head(std::string_view label) {
  return std::string(label) + (label.empty() || label.back() == ' ' ? "" : " ");
}

}  // namespace

Progress::Progress(std::uint64_t total, ProgressPlace place) : total_(total), place_(place) {}

Progress::Progress(std::uint64_t total, std::string_view label, Shown shown)
    : total_(total), place_{.label = label}, elsewhere_(std::move(shown)) {}

Progress::~Progress() {
  if (shown_) write("");
}

void Progress::step() { advance(done_ + 1); }

void Progress::add(std::uint64_t count) { advance(done_ + count); }

void Progress::advance(std::uint64_t done) {
  done_ = done;
  const double now = rt::secondsOfDay();
  // A clock that went back has passed midnight.
  if (shown_ && done_ < total_ && now < shownAt_ + kInterval && now >= shownAt_) return;
  shownAt_ = now;
  show(done_);
}

void Progress::show(std::uint64_t done) {
  const std::string count = grouped(std::min(done, total_));
  done_ = done;
  write(head(place_.label) + std::string(countWidth() - count.size(), ' ') + count + " von " + grouped(total_));
  shown_ = true;
}

// On the console without moving the cursor: what the run writes next goes where it would
// have gone without the line. A line the screen shows already is not drawn again, so that
// it does not blink while the figure stands.
void Progress::write(const std::string& text) const {
  if (elsewhere_) return elsewhere_(text);
  const std::size_t width = head(place_.label).size() + countWidth() + 5 + grouped(total_).size();
  const int column = std::max(0, std::min(place_.column, kLastColumn + 1 - static_cast<int>(width)));
  Console& console = rt::console::console();
  console.screen().writeAside(place_.row, column, rt::padRight(text, width), console.colours().standard);
}

std::size_t Progress::countWidth() const { return std::max(place_.countWidth, grouped(total_).size()); }

}  // namespace rt::console
