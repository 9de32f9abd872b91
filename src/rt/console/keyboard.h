#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "rt/console/answer_hold.h"

namespace rt::console {

// The type-ahead buffer of a console: keys pressed and not yet read, and keys
// the program puts in as if typed.
class Keyboard {
 public:
  using Milliseconds = AnswerHold::Milliseconds;

  bool empty() const { return keys_.empty(); }
  // A key the clerk pressed at `pressed`, in milliseconds on the clock of
  // what feeds the keys (the window's key events, a test's script); a repeat
  // of a key held down carries the time of the press it repeats.
  void push(int key, Milliseconds pressed, bool repeat = false);
  // A key the program puts in: it neither answers nor goes with an answer.
  void push(int key);
  // Each character of the CP850 text as one key the program puts in.
  void type(std::string_view text);
  void clear();
  // What the screen shows from `shownAt` came on its own: the keys of the
  // typing under way go, those here and those still to come, up to the first
  // key after a pause (AnswerHold::cameOnItsOwn); the program's own stay.
  void cameOnItsOwn(Milliseconds shownAt);
  // The next key; a function key with a preset becomes the preset's characters.
  std::optional<int> take();
  // The next key as pressed, presets not applied.
  std::optional<int> takeRaw();
  // Whether the key taken last was typed by a function key's preset.
  bool lastFromPreset() const { return lastFromPreset_; }
  // Whether the key taken last was a repeat of a key held down: no answer.
  bool lastRepeated() const { return lastRepeated_; }
  // Whether the key taken last was the first its preset typed.
  bool lastStartsPreset() const { return lastStartsPreset_; }
  // Drops what the preset of the key taken last has still to type.
  void dropPreset();
  // The key taken last answered a question by itself (a one-place answer, a
  // menu line's key): the process's answer hold is told, so that the Enter
  // pressed right after it goes with it, here or in whatever window it lands;
  // the console has moved on (movedOn).
  void absorbEnter();
  // The console reads on elsewhere (another field, prompt or screen): keys
  // held down repeat no further until released; the next Enter acts.
  void movedOn();

 private:
  struct Pressed {
    int key;
    std::optional<Milliseconds> at;  // nothing: put in by the program
    bool repeat = false;
  };
  void taken();

  std::deque<Pressed> keys_;
  // How many keys at the front were typed by a preset.
  std::size_t presetKeys_ = 0;
  bool lastFromPreset_ = false;
  bool lastRepeated_ = false;
  bool startingPreset_ = false;
  bool lastStartsPreset_ = false;
  std::optional<Milliseconds> lastPressed_;
};

// Function-key presets for the whole run: function key `number` (1 = F1 ... 12)
// types a copy of `text` until it is bound again. Returns the previous binding.
std::string setFunctionKey(int number, std::string text);
// The preset of a key code; nothing when the key has none.
std::optional<std::string> functionKeyText(int key);
// Drops every preset (a fresh run, in tests).
void clearFunctionKeys();

}  // namespace rt::console
