#include "rt/console/console_testing.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/core/value.h"

namespace rt::console::testing {

namespace {

// Script entries: the next timed wait runs out; the next look runs; the
// next key comes later, by the milliseconds in the entry after it.
constexpr int kTimePasses = INT_MIN;
constexpr int kLook = INT_MIN + 1;
constexpr int kLater = INT_MIN + 2;
constexpr int kRepeat = INT_MIN + 3;

// Longer than the moment in which an Enter goes with the answer before it.
constexpr Keyboard::Milliseconds kHesitationMilliseconds = 2000;
// The keyboard's repeat: a pause before the first, then a quick beat.
constexpr Keyboard::Milliseconds kRepeatDelayMilliseconds = 600;
constexpr Keyboard::Milliseconds kRepeatMilliseconds = 40;

}  // namespace

ScriptedConsole::ScriptedConsole(std::shared_ptr<FakeClock> clock)
    : scope_(console_), savedOptions_(options()), clock_(std::move(clock)) {
  console_.setTerminal(this);
  options() = Options{};
  clearFunctionKeys();
  answerHold().forget();
}

ScriptedConsole::~ScriptedConsole() {
  console_.setTerminal(nullptr);
  options() = savedOptions_;
}

ScriptedConsole& ScriptedConsole::type(std::string_view utf8) {
  for (char c : utf8ToCp850(utf8)) script_.push_back(static_cast<unsigned char>(c));
  return *this;
}

ScriptedConsole& ScriptedConsole::press(int key, int times) {
  script_.insert(script_.end(), times, key);
  return *this;
}

ScriptedConsole& ScriptedConsole::hold(int key, int repeats) {
  script_.push_back(key);
  for (int n = 0; n < repeats; ++n) {
    script_.push_back(kRepeat);
    script_.push_back(key);
  }
  return *this;
}

ScriptedConsole& ScriptedConsole::letTimePass() {
  script_.push_back(kTimePasses);
  return *this;
}

ScriptedConsole& ScriptedConsole::hesitate() { return later(kHesitationMilliseconds); }

ScriptedConsole& ScriptedConsole::later(Keyboard::Milliseconds milliseconds) {
  script_.push_back(kLater);
  script_.push_back(static_cast<int>(milliseconds));
  return *this;
}

ScriptedConsole& ScriptedConsole::look(std::function<void()> step) {
  script_.push_back(kLook);
  looks_.push_back(std::move(step));
  return *this;
}

void ScriptedConsole::passTime(int hundredths) {
  if (clock_) clock_->advance(hundredths / 100.0);
  if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(10 * std::min(hundredths, 100)));
}

bool ScriptedConsole::awaitKey(int hundredths) {
  if (!console_.keyboard().empty()) return true;
  while (!script_.empty() && (script_.front() == kLook || script_.front() == kLater)) {
    const int entry = script_.front();
    script_.pop_front();
    if (entry == kLater) {
      typedAt_ = afterAllKnown() + script_.front();
      script_.pop_front();
      continue;
    }
    std::function<void()> step = std::move(looks_.front());
    looks_.pop_front();
    step();
  }
  if (script_.empty()) {
    if (hundredths < 0) throw ScriptExhausted();
    passTime(hundredths);
    return false;
  }
  if (script_.front() != kTimePasses) {
    typeNext();
    return true;
  }
  script_.pop_front();
  if (hundredths < 0) throw ScriptExhausted();
  passTime(hundredths);
  return false;
}

void ScriptedConsole::typeNext() {
  const int key = script_.front();
  script_.pop_front();
  if (key == kRepeat) {
    const bool first = typedAt_ == pressedAt_ + 1;
    typedAt_ += first ? kRepeatDelayMilliseconds : kRepeatMilliseconds;
    console_.keyboard().push(script_.front(), pressedAt_, true);
    script_.pop_front();
    return;
  }
  // Keys typed in a row come a millisecond apart, each after the one before,
  // a key of the windowed script's too.
  typedAt_ = afterAllKnown();
  pressedAt_ = typedAt_;
  console_.keyboard().push(key, typedAt_++);
}

// The keys typed in the same motion as the one read last were pressed before
// now: those up to the next pause or look.
void ScriptedConsole::takePending() {
  while (!script_.empty() && script_.front() != kLook && script_.front() != kLater && script_.front() != kTimePasses)
    typeNext();
}

Keyboard::Milliseconds ScriptedConsole::afterAllKnown() const {
  const std::optional<Keyboard::Milliseconds> latest = answerHold().latest();
  return latest ? std::max(typedAt_, *latest + 1) : typedAt_;
}

bool ScriptedConsole::idle(int hundredths) {
  ++pauses_;
  pausedHundredths_ += hundredths;
  passTime(hundredths);
  return false;
}

std::string screenLine(const Screen& screen, int row) {
  std::string cp850;
  for (int column = 0; column < kColumns; ++column) cp850 += static_cast<char>(screen.at(row, column).character);
  return cp850ToUtf8(trimRight(cp850));
}

std::vector<std::string> screenLines(const Screen& screen) {
  std::vector<std::string> lines;
  for (int row = 0; row < kRows; ++row) lines.push_back(screenLine(screen, row));
  return lines;
}

std::string colourAt(const Screen& screen, int row, int column) {
  return colourPairText(screen.at(row, column).attribute);
}

WatchingClock::WatchingClock(Date today, int row) : FakeClock(today), row_(row) {}

double WatchingClock::seconds() const {
  const std::string line = rt::trim(screenLine(rt::console::console().screen(), row_));
  if (!line.empty()) seen_.insert(line);
  return FakeClock::seconds();
}

}  // namespace rt::console::testing
