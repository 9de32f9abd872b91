#pragma once

namespace rt::console {

// Switches of the entry system that hold for the whole run, for every console.
struct Options {
  // Typed characters are inserted rather than overwriting; Ins toggles it.
  bool insert = false;
  // An entry field filled to its last position waits for a confirming key
  // instead of moving on, so that the Enter typed after it cannot skip the
  // next field. Off, a full field moves on at once. A function key's text
  // that fills a field moves on either way.
  bool confirm = true;
  // The one key of a lone one-place answer moves on at once.
  bool oneKeyAnswers = true;
  // Entry fields show in their own colours; off, in the standard colour.
  bool intensity = true;
  // The light bar runs from the last entry to the first and back.
  bool menuWrap = false;
};

Options& options();

// While it lives, one switch of the options holds a value; the value before
// comes back after it.
class OptionScope {
 public:
  OptionScope(bool Options::*option, bool value);
  ~OptionScope();
  OptionScope(const OptionScope&) = delete;
  OptionScope& operator=(const OptionScope&) = delete;

 private:
  bool Options::*option_;
  bool before_;
};

// A field filled to its end moves on at once (screens that act on
// six-character commands).
class FullFieldsMoveOn : OptionScope {
 public:
  FullFieldsMoveOn() : OptionScope(&Options::confirm, false) {}
};

// A lone one-place answer waits for Enter as every other field does: where
// answers are asked line after line, the Enter the clerk types after one
// must not answer the next.
class AnswersWaitForEnter : OptionScope {
 public:
  AnswersWaitForEnter() : OptionScope(&Options::oneKeyAnswers, false) {}
};

}  // namespace rt::console
