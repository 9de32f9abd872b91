#include "rt/console/keyboard.h"

#include <map>
#include <utility>

#include "rt/console/keys.h"
#include "rt/core/error.h"

namespace rt::console {

namespace {

std::map<int, std::string>& presets() {
  static std::map<int, std::string> bindings;
  return bindings;
}

}  // namespace

void Keyboard::push(int key) {
  if (absorbEnter_ && keys_.empty() && std::chrono::steady_clock::now() > absorbUntil_) absorbEnter_ = false;
  keys_.push_back(key);
}

void Keyboard::absorbEnter() {
  absorbEnter_ = true;
  absorbUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

void Keyboard::type(std::string_view text) {
  for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
}

void Keyboard::clear() {
  keys_.clear();
  presetKeys_ = 0;
  absorbEnter_ = false;
}

void Keyboard::taken() {
  keys_.pop_front();
  absorbEnter_ = false;
  lastFromPreset_ = presetKeys_ > 0;
  if (lastFromPreset_) --presetKeys_;
}

std::optional<int> Keyboard::take() {
  while (!keys_.empty()) {
    int key = keys_.front();
    if (absorbEnter_ && key == key::Enter && presetKeys_ == 0) {
      taken();
      continue;
    }
    std::optional<std::string> preset = functionKeyText(key);
    taken();
    if (!preset) return key;
    std::deque<int> typed;
    for (char c : *preset) typed.push_back(static_cast<unsigned char>(c));
    keys_.insert(keys_.begin(), typed.begin(), typed.end());
    presetKeys_ += typed.size();
  }
  return std::nullopt;
}

std::optional<int> Keyboard::takeRaw() {
  if (keys_.empty()) return std::nullopt;
  int key = keys_.front();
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
