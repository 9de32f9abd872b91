/*
 * Decides, each time a spool command's wait is reported, whether to wait on. Each watch serves one
 * command and keeps its own deadline and last notice, while the hooks and the patience are shared
 * by all watches. A null wait closes the notice, if one was shown, and readies the watch for the
 * next wait.
 */
#include "rt/printer/spool_wait.h"

#include <optional>
#include <utility>

#include "rt/core/busy.h"
#include "rt/printer/internal/spool_watch.h"

namespace rt::printer {

namespace {

using Clock = std::chrono::steady_clock;

// A wait this long is seen on the screen; until then the clerk sees none.
constexpr std::chrono::milliseconds kUnseen{300};

SpoolWait& observer() {
  static SpoolWait installed;
  return installed;
}

std::chrono::milliseconds patience{std::chrono::seconds(10)};

// One command's waits, each told and asked about from its start.
class SpoolWatch {
 public:
  SpoolWatch(std::string port, std::string program) {
    told_.port = std::move(port);
    told_.program = std::move(program);
  }

  bool operator()(const rt::os::ProgramWait* wait) {
    const SpoolWait& hook = observer();
    if (wait == nullptr) {
      if (shown_ && hook.told) hook.told(nullptr);
      shown_ = false;
      asking_.reset();
      return true;
    }
    const Clock::time_point now = Clock::now();
    // Counted from the start of the wait, not from this first call: with 200 ms already waited and
    // 10 seconds of patience, the clerk is asked in 9.8 seconds.
    if (!asking_) asking_ = now - wait->waited + patience;
    if (wait->waited < kUnseen) return true;
    if (hook.told) tell(*wait);
    if (shown_) standBy(std::chrono::milliseconds(0));
    if (now < *asking_) return true;
    if (!hook.again || !hook.again(told_)) return false;
    // The clock is read again, as the clerk may take long to answer and that time must not use up
    // the next patience.
    asking_ = Clock::now() + patience;
    return true;
  }

 private:
  void tell(const rt::os::ProgramWait& wait) {
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(wait.waited).count());
    if (shown_ && seconds == told_.seconds && wait.jobRead == told_.jobRead && wait.said == told_.said) return;
    told_.seconds = seconds;
    told_.jobRead = wait.jobRead;
    told_.said = wait.said;
    shown_ = true;
    observer().told(&told_);
  }

  SpoolWaiting told_;
  bool shown_ = false;
  // When the clerk is asked next whether to wait on.
  std::optional<Clock::time_point> asking_;
};

}  // namespace

SpoolWait setSpoolWait(SpoolWait replacement) { return std::exchange(observer(), std::move(replacement)); }

std::chrono::milliseconds spoolPatience() { return patience; }

void setSpoolPatience(std::chrono::milliseconds time) { patience = time; }

rt::os::ProgramWatch spoolWatch(std::string port, std::string program) {
  return SpoolWatch(std::move(port), std::move(program));
}

}  // namespace rt::printer
