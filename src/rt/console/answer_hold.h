#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rt/console/press_places.h"

namespace rt::console {

// Whether the clerk asked for what the program shows (a question after Esc,
// a deletion's warning, the next page of a list) or it came on its own (a
// refusal, a clash, a failure, a wait, a notice at the start), which the
// typing under way when it came does not answer (AnswerHold::cameOnItsOwn).
enum class Coming { Asked, OnItsOwn };

// An answer given by one key (j/n, a menu line's key, a box's button) takes
// the Enter typed with it in the same motion, wherever that Enter lands: the
// box, the window behind, a text-mode menu, the next question or a form the
// answer opened. An Enter pressed a moment later, or after another key, acts.
// Times are the keys' own, in milliseconds on the clock of whatever feeds
// them, so that a key read late, or one the window system hands back once a
// box it opened has closed, counts as pressed when it was: before the answer.
// A key held down repeats where its press went only (PressPlaces).
//
// A last warning before a step that cannot be undone is read before it is
// confirmed: while one stands, a key that would confirm it goes when pressed
// less than a second after it came, and so does the Enter typed with it; a
// key that calls the step off acts at once.
//
// What comes on its own, not at the clerk's asking (a refusal, a clash, "Feld
// voll", a failure, a wait, a notice at the start), is answered only by a key
// pressed in answer to it: the typing under way when it came goes nowhere,
// the keys pressed before it stood however long before, and those following
// them without a pause; the first key after a pause answers it.
class AnswerHold {
 public:
  using Milliseconds = std::int64_t;

  // The clerk's keys pressed within this of the one before are one motion.
  static constexpr Milliseconds kPause = 400;

  // A one-key answer: the Enter typed with it goes with it.
  void answered(Milliseconds at) { answeredAt_ = at; }
  // Only a key pressed after the answer ends its hold.
  void pressed(Milliseconds at) {
    if (answeredAt_ && at > *answeredAt_) answeredAt_.reset();
    keepLater(lastPressed_, at);
  }
  // Whether an Enter pressed at `at` goes with the answer; one that does
  // repeats into nothing while it is held.
  [[nodiscard]] bool takeEnter(Milliseconds at) {
    if (!answeredAt_ || at < *answeredAt_ || at - *answeredAt_ > kTogether) return false;
    places_.wentNowhere(at);
    return true;
  }

  PressPlaces& places() { return places_; }

  // Whether a key pressed at `pressedAt` comes too soon for the last warning
  // standing, were it to confirm it.
  [[nodiscard]] bool beforeWarningRead(Milliseconds pressedAt) const {
    return warnedAt_ && pressedAt - *warnedAt_ < kReading;
  }
  // Whether a console key confirms the last warning standing.
  [[nodiscard]] bool confirmsWarning(int key) const {
    return warnedAt_ && key > 0 && key <= 0xFF && confirming_.find(static_cast<char>(key)) != std::string::npos;
  }
  // A key too soon for the last warning: as if never pressed, with the Enter
  // typed with it and its repeats.
  void tooSoon(Milliseconds pressedAt) {
    answered(pressedAt);
    places_.wentNowhere(pressedAt);
  }

  // What the screen shows from `shownAt` came on its own: the typing under
  // way then goes nowhere, and keys held down repeat into nothing.
  void cameOnItsOwn(Milliseconds shownAt) {
    keepLater(cameAt_, shownAt);
    typing_ = Typing{lastPressed_};
    places_.moved();
  }
  // Whether the key pressed at `pressedAt` is of the typing under way when
  // something came on its own: it goes nowhere, and so do its repeats. A key
  // pressed before it came, or in the very millisecond, goes whenever it is
  // read, also once the clerk answered it (read after a question a step of
  // its own asked); the first key after a pause ends that typing.
  [[nodiscard]] bool typedOn(Milliseconds pressedAt);

  // The latest time heard of, a key's press or something shown: a test's
  // clerk, fed from more than one script, keeps one clock.
  [[nodiscard]] std::optional<Milliseconds> latest() const {
    std::optional<Milliseconds> latest = lastPressed_;
    if (cameAt_) keepLater(latest, *cameAt_);
    return latest;
  }

  // A new clerk on a new clock (a test's script).
  void forget() {
    cameAt_.reset();
    typing_.reset();
    lastPressed_.reset();
    answeredAt_.reset();
    warnedAt_.reset();
    confirming_.clear();
    places_.forget();
  }

 private:
  friend class LastWarning;
  static constexpr Milliseconds kTogether = 1000;
  static constexpr Milliseconds kReading = 1000;
  // How long after `from` the time `to` is. The window system counts in 32
  // bits: a time far below the other is on the count after it wrapped.
  static Milliseconds elapsed(Milliseconds from, Milliseconds to);
  static void keepLater(std::optional<Milliseconds>& kept, Milliseconds at) {
    if (!kept || elapsed(*kept, at) > 0) kept = at;
  }
  // The typing under way when something came: its last key so far.
  struct Typing {
    std::optional<Milliseconds> last;
  };
  std::optional<Milliseconds> cameAt_;
  std::optional<Typing> typing_;
  std::optional<Milliseconds> lastPressed_;
  std::optional<Milliseconds> answeredAt_;
  std::optional<Milliseconds> warnedAt_;
  std::string confirming_;
  PressPlaces places_;
};

// The one hold of the process: the application's key filter tells it of
// every key the clerk presses and holds the Enters and repeats it takes; the
// text console tells it of its answers and asks it about the keys it reads.
AnswerHold& answerHold();

// A last warning standing, from the moment it was shown (on the keys' clock:
// Console::showNow, or the window's keys) for as long as it lives.
// `confirming` holds the console keys that go on with the step; a box tells
// its confirming keys by its buttons.
class LastWarning {
 public:
  explicit LastWarning(AnswerHold::Milliseconds shownAt, std::string confirming = {});
  ~LastWarning();
  LastWarning(const LastWarning&) = delete;
  LastWarning& operator=(const LastWarning&) = delete;

 private:
  std::optional<AnswerHold::Milliseconds> before_;
  std::string confirmingBefore_;
};

}  // namespace rt::console
