#include "rt/console/keyboard.h"

#include <map>
#include <utility>

#include "rt/console/keys.h"
#include "rt/core/error.h"

namespace rt::console {

namespace {

// Whether the next key goes with the answer before it (an Enter pressed right
// after it), or goes as a repeat of a key pressed where the console no longer
// reads. The keys a preset types are the program's.
bool goesWithAnswerFirst(const auto& keys, std::size_t presetKeys) {
  if (keys.empty() || presetKeys > 0 || !keys.front().at) return false;
  const auto& first = keys.front();
  if (first.repeat) return !answerHold().places().repeatGoes(*first.at);
  return first.key == key::Enter && answerHold().takeEnter(*first.at);
}

std::map<int, std::string>& presets() {
  static std::map<int, std::string> bindings;
  return bindings;
}

}  // namespace

void Keyboard::push(int key, Milliseconds pressed, bool repeat) { keys_.push_back({key, pressed, repeat}); }

void Keyboard::push(int key) { keys_.push_back({key, std::nullopt}); }

void Keyboard::absorbEnter() {
  if (!lastPressed_) return;
  answerHold().answered(*lastPressed_);
  answerHold().places().moved();
  // An Enter and repeats typed ahead go now: the answer may open a window
  // that never reads this keyboard, and a key pressed there would free them.
  while (goesWithAnswerFirst(keys_, presetKeys_)) taken();
}

void Keyboard::movedOn() { answerHold().places().moved(); }

void Keyboard::type(std::string_view text) {
  for (char c : text) push(static_cast<unsigned char>(c));
}

// Keys the clerk typed ahead go, but the hold stays: an Enter still to come
// belongs to the answer before the clearing as much as one already typed.
void Keyboard::clear() {
  keys_.clear();
  presetKeys_ = 0;
  startingPreset_ = false;
}

void Keyboard::cameOnItsOwn(Milliseconds shownAt) {
  answerHold().cameOnItsOwn(shownAt);
  std::deque<Pressed> kept;
  std::size_t presetKept = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const bool preset = i < presetKeys_;
    if (!preset && keys_[i].at && (keys_[i].repeat || answerHold().typedOn(*keys_[i].at))) continue;
    presetKept += preset;
    kept.push_back(keys_[i]);
  }
  keys_ = std::move(kept);
  presetKeys_ = presetKept;
  startingPreset_ = startingPreset_ && presetKept > 0;
}

void Keyboard::taken() {
  // The keys a preset types are the program's; its function key was pressed.
  // A repeat is no new press.
  if (keys_.front().at && presetKeys_ == 0 && !keys_.front().repeat) {
    answerHold().pressed(*keys_.front().at);
    answerHold().places().went(*keys_.front().at);
  }
  lastPressed_ = keys_.front().at;
  lastRepeated_ = keys_.front().repeat;
  keys_.pop_front();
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
    AnswerHold& hold = answerHold();
    const bool clerks = pressed.at && presetKeys_ == 0 && !pressed.repeat;
    if (clerks && hold.typedOn(*pressed.at)) {
      keys_.pop_front();
      continue;
    }
    // A confirmation pressed before the last warning standing could be read:
    // as if never pressed. A key that calls the step off acts at once.
    if (clerks && hold.beforeWarningRead(*pressed.at) && hold.confirmsWarning(pressed.key)) {
      hold.tooSoon(*pressed.at);
      keys_.pop_front();
      continue;
    }
    const bool withAnswer = goesWithAnswerFirst(keys_, presetKeys_);
    taken();
    if (withAnswer) continue;
    std::optional<std::string> preset = functionKeyText(pressed.key);
    if (!preset) return pressed.key;
    std::deque<Pressed> typed;
    for (char c : *preset) typed.push_back({static_cast<unsigned char>(c), pressed.at, false});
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
