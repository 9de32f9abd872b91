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
// repeat. The repeats of the answer's key, and of the Enter that went with
// it, answer nothing more: they go until the key is released.
class AnswerHold {
 public:
  using Milliseconds = std::int64_t;

  void answered(Milliseconds at) {
    answeredAt_ = at;
    silenced_ = at;
  }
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
  // A new clerk on a new clock (a test's script).
  void forget() {
    answeredAt_.reset();
    silenced_.reset();
  }

 private:
  static constexpr Milliseconds kTogether = 1000;
  std::optional<Milliseconds> answeredAt_;
  std::optional<Milliseconds> silenced_;
};

// The one hold of the process: the application's key filter tells it of
// every key the clerk presses and holds the Enters and repeats it takes; the
// text console tells it of its answers and asks it about the keys it reads.
AnswerHold& answerHold();

}  // namespace rt::console
