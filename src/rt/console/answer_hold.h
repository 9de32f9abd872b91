#pragma once

#include <cstdint>
#include <optional>

namespace rt::console {

// An answer given by one key (j/n, a menu line's key, a box's button) takes
// the Enter typed with it in the same motion, wherever that Enter lands: the
// box, the window behind, a text-mode menu, the next question or a form the
// answer opened. An Enter pressed a moment later, or after another key, acts.
// Times are the keys' own, in milliseconds on the clock of whatever feeds
// them, so that a key read late, or one the window system hands back once a
// box it opened has closed, counts as pressed when it was: before the answer.
//
// A key held down repeats; its repeats carry the time of the press they
// repeat. Whatever answered (a letter, Enter on a default button, Esc, a
// text-mode prompt's key), its repeats answer nothing more: they go until
// the key is released, and so do those of the Enter that went with a letter.
//
// A last warning before a step that cannot be undone is read before it is
// answered: while one stands, every key pressed less than a second after it
// came goes.
class AnswerHold {
 public:
  using Milliseconds = std::int64_t;

  // A one-key answer: the Enter typed with it goes with it.
  void answered(Milliseconds at) {
    answeredAt_ = at;
    silenced_ = at;
  }
  // An answer by Enter or Esc: only its repeats go; an Enter after it acts.
  void holdRepeats(Milliseconds at) { silenced_ = at; }
  // Only a key pressed after the answer ends its hold.
  void pressed(Milliseconds at) {
    if (answeredAt_ && at > *answeredAt_) answeredAt_.reset();
  }
  // Whether an Enter pressed at `at` goes with the answer; one that does
  // repeats into nothing while it is held.
  [[nodiscard]] bool takeEnter(Milliseconds at) {
    if (!answeredAt_ || at < *answeredAt_ || at - *answeredAt_ > kTogether) return false;
    silenced_ = at;
    return true;
  }
  // Whether a repeat of the key pressed at `pressedAt` goes.
  [[nodiscard]] bool dropsRepeat(Milliseconds pressedAt) const { return silenced_ == pressedAt; }

  // Whether a key pressed at `pressedAt` comes too soon for the last warning
  // standing, which it must not answer.
  [[nodiscard]] bool beforeWarningRead(Milliseconds pressedAt) const {
    return warnedAt_ && pressedAt - *warnedAt_ < kReading;
  }

  // A new clerk on a new clock (a test's script).
  void forget() {
    answeredAt_.reset();
    silenced_.reset();
    warnedAt_.reset();
  }

 private:
  friend class LastWarning;
  static constexpr Milliseconds kTogether = 1000;
  static constexpr Milliseconds kReading = 1000;
  std::optional<Milliseconds> answeredAt_;
  std::optional<Milliseconds> silenced_;
  std::optional<Milliseconds> warnedAt_;
};

// The one hold of the process: the application's key filter tells it of
// every key the clerk presses and holds the Enters and repeats it takes; the
// text console tells it of its answers and asks it about the keys it reads.
AnswerHold& answerHold();

// A last warning standing, from the moment it was shown (on the keys' clock:
// Console::showNow, or the window's keys) for as long as it lives.
class LastWarning {
 public:
  explicit LastWarning(AnswerHold::Milliseconds shownAt);
  ~LastWarning();
  LastWarning(const LastWarning&) = delete;
  LastWarning& operator=(const LastWarning&) = delete;

 private:
  std::optional<AnswerHold::Milliseconds> before_;
};

}  // namespace rt::console
