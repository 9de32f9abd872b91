#include "rt/console/keyboard.h"

#include <chrono>
#include <map>
#include <utility>

#include "rt/console/keys.h"
#include "rt/core/error.h"

namespace rt::console {

namespace {

Keyboard::Milliseconds now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::map<int, std::string>& presets() {
  static std::map<int, std::string> bindings;
  return bindings;
}

}  // namespace

void Keyboard::push(int key, Milliseconds pressed) { keys_.push_back({key, pressed}); }

void Keyboard::push(int key) { push(key, now()); }

void Keyboard::absorbEnter() { hold_.answered(lastPressed_); }

void Keyboard::type(std::string_view text) {
  for (char c : text) push(static_cast<unsigned char>(c));
}

void Keyboard::clear() {
  keys_.clear();
  presetKeys_ = 0;
  hold_.release();
  startingPreset_ = false;
}

void Keyboard::taken() {
  lastPressed_ = keys_.front().at;
  keys_.pop_front();
  hold_.release();
  lastFromPreset_ = presetKeys_ > 0;
  if (lastFromPreset_) --presetKeys_;
  lastStartsPreset_ = std::exchange(startingPreset_, false);
}

void Keyboard::dropPreset() {
  keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(presetKeys_));
  presetKeys_ = 0;
}

std::optional<int> Keyboard::take() {
  while (!keys_.empty()) {
    const Pressed pressed = keys_.front();
    if (pressed.key == key::Enter && presetKeys_ == 0 && hold_.takesEnter(pressed.at)) {
      taken();
      continue;
    }
    std::optional<std::string> preset = functionKeyText(pressed.key);
    taken();
    if (!preset) return pressed.key;
    std::deque<Pressed> typed;
    for (char c : *preset) typed.push_back({static_cast<unsigned char>(c), pressed.at});
    keys_.insert(keys_.begin(), typed.begin(), typed.end());
    presetKeys_ += typed.size();
    startingPreset_ = !typed.empty();
  }
  return std::nullopt;
}

std::optional<int> Keyboard::takeRaw() {
  if (keys_.empty()) return std::nullopt;
  int key = keys_.front().key;
  taken();
  return key;
}

std::string setFunctionKey(int number, std::string text) {
  if (number < 1 || number > 12)
    throw Error(Error::Kind::Argument, "__SETFUNCTION", "keine Funktionstaste " + std::to_string(number));
  std::string& binding = presets()[key::f(number)];
  return std::exchange(binding, std::move(text));
}

std::optional<std::string> functionKeyText(int key) {
  auto found = presets().find(key);
  if (found == presets().end()) return std::nullopt;
  return found->second;
}

void clearFunctionKeys() { presets().clear(); }

}  // namespace rt::console
