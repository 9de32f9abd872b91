#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rt/core/date.h"

namespace rt {

// Today's date and the time of day, replaceable by tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
  // Seconds since midnight, with fractions.
  virtual double seconds() const = 0;
};

// Sets the clock of the run; nothing restores the system clock.
void setClock(std::shared_ptr<Clock> clock);
const Clock& clock();

Date today();
double secondsOfDay();
// "hh:mm:ss"
std::string timeText();

// A wait of the program: up to `hundredths` hundredths of a second; a key press
// ends it early, and the answer is then true. The console replaces the plain
// sleep with one that keeps the window alive and watches the keyboard; tests
// replace it with one that only counts.
using Waiter = std::function<bool(int hundredths)>;
// Returns the waiter it replaces, so that a scope can put it back.
Waiter setWaiter(Waiter waiter);
bool wait(int hundredths);

// A clock that stands still until a test moves it; its waiter moves it on.
class FakeClock : public Clock {
 public:
  explicit FakeClock(Date today, double seconds = 8 * 3600);
  Date today() const override { return today_; }
  double seconds() const override { return seconds_; }
  void set(Date today, double seconds);
  void advance(double seconds);

 private:
  Date today_;
  double seconds_;
};

}  // namespace rt
