#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/console/screen.h"

namespace rt::console {

class Console;

struct Place {
  int row;
  int column;
};

// Where an entry field stands: a message leaves it alone, blank or not.
struct Extent {
  int row;
  int column;
  int width;
};

// Where the console says why it refused what was typed, or asks before it
// drops it: on the message row, or the first row below it where it covers
// nothing the screen shows, in a colour of its own and with blanks between it
// and the screen's texts, so that it never reads as part of a frame's head.
class MessageSlot {
 public:
  MessageSlot(Screen& screen, Attribute standard, std::vector<Extent> fields = {})
      : screen_(screen), standard_(standard), fields_(std::move(fields)) {}

  // Replaces the message standing; a lasting one stays over the next keys
  // until clear(). A text longer than room() is cut to it, its end "...".
  // Returns where its text ends.
  Place show(std::string_view text, bool lasting);
  // The longest text that stands where it covers nothing (0: none does), the
  // message standing taken away first, as show() replaces it.
  int room();
  void clear();
  bool standing() const { return covered_.has_value(); }
  bool lasting() const { return lasting_; }

 private:
  bool free(int row, int column) const;
  // Where a message `width` cells wide covers nothing, if anywhere.
  std::optional<Place> find(int width) const;
  Place place(int width) const;

  Screen& screen_;
  Attribute standard_;
  std::vector<Extent> fields_;
  std::optional<Region> covered_;
  bool lasting_ = false;
};

// Asks in the slot whether what was typed is to be dropped: true on "j" or a
// second Esc; any other key keeps it.
bool dropTyped(Console& console, MessageSlot& slot);

}  // namespace rt::console
