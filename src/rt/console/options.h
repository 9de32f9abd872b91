#pragma once

namespace rt::console {

// Switches of the entry system that hold for the whole run, for every console.
struct Options {
  // Typed characters are inserted rather than overwriting; Ins toggles it.
  bool insert = false;
  // An entry field filled to its last position waits for a confirming key
  // instead of moving on, so that the Enter typed after it cannot skip the
  // next field. Off, a full field moves on at once. A function key's text
  // that fills a field, and the one key of a lone one-place answer, move on
  // either way.
  bool confirm = true;
  // Entry fields show in their own colours; off, in the standard colour.
  bool intensity = true;
  // The light bar runs from the last entry to the first and back.
  bool menuWrap = false;
};

Options& options();

// While it lives, a field filled to its end moves on at once (screens that
// act on six-character commands); the mode before comes back after it.
class FullFieldsMoveOn {
 public:
  FullFieldsMoveOn();
  ~FullFieldsMoveOn();
  FullFieldsMoveOn(const FullFieldsMoveOn&) = delete;
  FullFieldsMoveOn& operator=(const FullFieldsMoveOn&) = delete;

 private:
  bool confirm_;
};

}  // namespace rt::console
