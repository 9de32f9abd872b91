/*
 * Gives the program its date, time of day and waits through two replaceable globals, a clock and a
 * waiter. Both are created on first use, as the system clock and a plain sleep. The free functions
 * ask whichever is installed at the moment of the call, so a replacement acts at once.
 */
#include "rt/core/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <utility>

namespace rt {

namespace {

class SystemClock : public Clock {
 public:
  Date today() const override {
    std::tm local = now();
    return Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  }
  double seconds() const override {
    auto tp = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    // Long runs ask at every record: the local time is worked out once a second.
    thread_local std::time_t second = -1;
    thread_local int ofDay = 0;
    // The start value -1 differs from the current time, so a thread's first call works out the
    // local time.
    if (t != second) {
      std::tm local{};
      localtime_r(&t, &local);
      second = t;
      ofDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    }
    double fraction = std::chrono::duration<double>(tp.time_since_epoch()).count();
    // Dropping the whole seconds since the epoch leaves the part that belongs to the cached
    // second.
    fraction -= static_cast<double>(static_cast<long long>(fraction));
    return ofDay + fraction;
  }

 private:
  static std::tm now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
  }
};

std::shared_ptr<Clock>& current() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

Waiter& currentWaiter() {
  static Waiter waiter = [](int hundredths) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * hundredths));
    return false;
  };
  return waiter;
}

}  // namespace

void setClock(std::shared_ptr<Clock> clock) { current() = std::move(clock); }

const Clock& clock() { return *current(); }

Date today() { return clock().today(); }

double secondsOfDay() { return clock().seconds(); }

std::string timeText() {
  // Cut, not rounded: 86390.5 becomes 86390 and reads 23:59:50.
  int total = static_cast<int>(secondsOfDay());
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", total / 3600 % 24, total / 60 % 60, total % 60);
  return buffer;
}

Waiter setWaiter(Waiter waiter) { return std::exchange(currentWaiter(), std::move(waiter)); }

bool wait(int hundredths) { return currentWaiter()(hundredths); }

FakeClock::FakeClock(Date today, double seconds) : today_(today), seconds_(seconds) {}

void FakeClock::set(Date today, double seconds) {
  today_ = today;
  seconds_ = seconds;
}

void FakeClock::advance(double seconds) {
  seconds_ += seconds;
  // A loop, since one step may pass several midnights; 86400.5 leaves 0.5 on the next day.
  while (seconds_ >= 86400) {
    seconds_ -= 86400;
    today_ = today_ + 1;
  }
}

}  // namespace rt
