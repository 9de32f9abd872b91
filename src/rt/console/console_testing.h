#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/clock.h"

namespace rt::console::testing {

// A routine waited for a key after the script had run out: the test fails at
// once instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script has run dry while a routine waits for a key") {}
};

// A fresh console in force for the test, fed from a key script, with the
// run-wide switches at their defaults and no function-key presets; rt::wait
// waits on it without sleeping. The console and the switches in force before
// come back when it ends.
class ScriptedConsole : private Terminal {
 public:
  // Timed waits move the clock on, when one is given.
  explicit ScriptedConsole(std::shared_ptr<FakeClock> clock = {});
  ~ScriptedConsole() override;
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  Console& console() { return console_; }
  // The script types again after a console window made itself the console's
  // terminal: the window shows the screen, the keys come from here.
  void takeKeysBack() { console_.setTerminal(this); }
  // Timed waits take their time, up to a second each, as the retries of a
  // program run as a process beside others that it waits for must.
  void waitInRealTime() { realTime_ = true; }

  // Keys the user presses, one for each wait: the text's characters (UTF-8 here,
  // CP850 keys on the console) and key codes.
  ScriptedConsole& type(std::string_view utf8);
  ScriptedConsole& press(int key, int times = 1);
  // A key held down: its press and `repeats` repeats of it, as the keyboard
  // repeats a held key; the next key comes after its release.
  ScriptedConsole& hold(int key, int repeats);
  // The next timed wait for a key runs out without one.
  ScriptedConsole& letTimePass();
  // The next key comes a while after the one before, as a key pressed on
  // purpose once the screen has been read; keys otherwise come at once.
  ScriptedConsole& hesitate();
  // The next key comes `milliseconds` after the one before, once the program
  // waits for it: never typed ahead of what the program shows meanwhile.
  ScriptedConsole& later(Keyboard::Milliseconds milliseconds);
  // Runs the step when a routine waits for the key after those scripted so
  // far, to look at the screen as the user sees it then.
  ScriptedConsole& look(std::function<void()> step);
  bool scriptDone() const { return script_.empty(); }

  // Pauses of rt::wait and Console::idle: how many, how long in all.
  int pauses() const { return pauses_; }
  int pausedHundredths() const { return pausedHundredths_; }
  int beeps() const { return beeps_; }

 private:
  bool awaitKey(int hundredths) override;
  void takePending() override;
  // The time the next key would come with no pause.
  std::optional<std::int64_t> keyClock() const override { return afterAllKnown(); }
  // When the next key comes with no pause: after every key and everything
  // shown that the process heard of, what a windowed script typed included.
  Keyboard::Milliseconds afterAllKnown() const;
  void typeNext();
  bool idle(int hundredths) override;
  void beep() override { ++beeps_; }
  void passTime(int hundredths);

  Console console_;
  ConsoleScope scope_;
  ConsoleWaiter waiter_;
  Options savedOptions_;
  std::shared_ptr<FakeClock> clock_;
  bool realTime_ = false;
  std::deque<int> script_;
  // When the next key is pressed, on the script's own clock.
  Keyboard::Milliseconds typedAt_ = 0;
  // When the last key was pressed, the one its repeats repeat.
  Keyboard::Milliseconds pressedAt_ = 0;
  std::deque<std::function<void()>> looks_;
  int pauses_ = 0;
  int pausedHundredths_ = 0;
  int beeps_ = 0;
};

// A clock standing still that looks at a row of the console's screen whenever
// the program reads it. A progress line reads it at every step after its
// first, so every line it showed is seen.
class WatchingClock : public FakeClock {
 public:
  WatchingClock(Date today, int row);
  double seconds() const override;
  // What stood on the row, trimmed, blank rows left out.
  const std::set<std::string>& seen() const { return seen_; }

 private:
  int row_;
  mutable std::set<std::string> seen_;
};

// The screen as text in UTF-8, 25 lines without their trailing blanks.
std::vector<std::string> screenLines(const Screen& screen);
// One row of it.
std::string screenLine(const Screen& screen, int row);
// The colours of one cell, as "GR+/B".
std::string colourAt(const Screen& screen, int row, int column);

}  // namespace rt::console::testing
