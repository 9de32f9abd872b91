#pragma once

namespace rt::console {

// Switches of the entry system that hold for the whole run, for every console.
struct Options {
  // Typed characters are inserted rather than overwriting; Ins toggles it.
  bool insert = false;
  // An entry field filled to its last position waits for a confirming key
  // instead of moving on.
  bool confirm = false;
  // Entry fields show in their own colours; off, in the standard colour.
  bool intensity = true;
  // The light bar runs from the last entry to the first and back.
  bool menuWrap = false;
};

Options& options();

}  // namespace rt::console
