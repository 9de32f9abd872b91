/*
 * Lets long runs call a handler at a limited rate and keeps the record they last reached, all in
 * plain globals without a lock.
 */
#include "rt/core/busy.h"

#include <chrono>
#include <thread>
#include <utility>

namespace rt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration kInterval = std::chrono::milliseconds(50);

BusyHandler handler;
Clock::time_point due;
std::uint64_t reached = 0;
StandByHandler standing;

}  // namespace

void busy() {
  if (!handler) return;
  const Clock::time_point now = Clock::now();
  if (now < due) return;
  // Set before the handler runs, so a busy() from inside it returns at once while the interval
  // lasts.
  due = now + kInterval;
  handler();
}

void busy(std::uint64_t done) {
  reached = done;
  busy();
}

std::uint64_t busyDone() { return reached; }

BusyHandler setBusyHandler(BusyHandler replacement) {
  // A due time at the clock's epoch lets the new handler's first call through.
  due = {};
  return std::exchange(handler, std::move(replacement));
}

void standBy(std::chrono::milliseconds time) {
  if (standing)
    standing(time);
  else
    std::this_thread::sleep_for(time);
}

StandByHandler setStandByHandler(StandByHandler replacement) { return std::exchange(standing, std::move(replacement)); }

}  // namespace rt
