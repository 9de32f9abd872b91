#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::console {

// What shows a console and feeds its keyboard: the console window, or a key
// script in tests.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // A routine wants a key: returns once the keyboard holds one (true) or when
  // `hundredths` have passed (false); a negative time waits without limit.
  virtual bool awaitKey(int hundredths) = 0;
  // Time passes without a read (a retry pause): returns early, true, when a key
  // reaches the keyboard.
  virtual bool idle(int hundredths) = 0;
  // Shows the screen now and puts every key pressed so far on the keyboard.
  virtual void takePending() {}
  // Now, in milliseconds on the clock of the keys' press times; nothing
  // while that clock is unknown (no key was pressed yet).
  virtual std::optional<std::int64_t> keyClock() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // The screen changed; show it when convenient.
  virtual void screenChanged() {}
  // Input refused.
  virtual void beep() {}
  // A question box the terminal asks itself, when its screen cannot take keys
  // now (a dialog over the console window holds the input): the number of the
  // chosen button, 0 for Esc; nothing to have it drawn on the screen.
  virtual std::optional<int> alert(std::string_view /*message*/, const std::vector<std::string>& /*buttons*/) {
    return std::nullopt;
  }
  // A notice while the program waits (its lines; none: the notice goes),
  // shown by the terminal in a window of its own where a dialog over the
  // console window would hide the screen: true when it did so.
  virtual bool notice(const std::vector<std::string>& /*lines*/) { return false; }
  // A modal Yes/No question box with a title over the application window,
  // the text's lines divided by ";" as on the screen: true for Yes; nothing
  // to have it asked on the screen.
  virtual std::optional<bool> confirm(std::string_view /*title*/, std::string_view /*text*/) { return std::nullopt; }
};

}  // namespace rt::console
