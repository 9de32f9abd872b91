#pragma once

#include <cstdint>
#include <optional>

namespace rt::console {

// An answer given by one key (j/n, a menu line's key, a box's button) takes
// the Enter typed with it in the same motion, so that the Enter acts neither
// on what the answer led to nor on the next question. An Enter pressed a
// moment later, or after another key, acts. Times are the keys' own, in
// milliseconds on the clock of whatever feeds them.
class AnswerHold {
 public:
  using Milliseconds = std::int64_t;

  void answered(Milliseconds at) { answeredAt_ = at; }
  // Any key but the one taken ends the hold.
  void release() { answeredAt_.reset(); }
  // Whether an Enter pressed at `at` goes with the answer.
  [[nodiscard]] bool takesEnter(Milliseconds at) const {
    return answeredAt_ && at >= *answeredAt_ && at - *answeredAt_ <= kTogether;
  }

 private:
  static constexpr Milliseconds kTogether = 1000;
  std::optional<Milliseconds> answeredAt_;
};

}  // namespace rt::console
