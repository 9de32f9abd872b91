#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace rt::console {

// The type-ahead buffer of a console: keys pressed and not yet read, and keys
// the program puts in as if typed.
class Keyboard {
 public:
  bool empty() const { return keys_.empty(); }
  void push(int key);
  // Each character of the CP850 text as one key.
  void type(std::string_view text);
  void clear();
  // The next key; a function key with a preset becomes the preset's characters.
  std::optional<int> take();
  // The next key as pressed, presets not applied.
  std::optional<int> takeRaw();
  // Whether the key taken last was typed by a function key's preset.
  bool lastFromPreset() const { return lastFromPreset_; }
  // An answer its one key gave takes the Enter typed right after it too (in
  // the typing's rhythm, within a second), so that the Enter does not answer
  // the next question.
  void absorbEnter();

 private:
  void taken();

  std::deque<int> keys_;
  // How many keys at the front were typed by a preset.
  std::size_t presetKeys_ = 0;
  bool lastFromPreset_ = false;
  bool absorbEnter_ = false;
  std::chrono::steady_clock::time_point absorbUntil_;
};

// Function-key presets for the whole run: function key `number` (1 = F1 ... 12)
// types a copy of `text` until it is bound again. Returns the previous binding.
std::string setFunctionKey(int number, std::string text);
// The preset of a key code; nothing when the key has none.
std::optional<std::string> functionKeyText(int key);
// Drops every preset (a fresh run, in tests).
void clearFunctionKeys();

}  // namespace rt::console
