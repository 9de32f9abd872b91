#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rt::console {

// Where a progress line stands: the label, then the count.
struct ProgressPlace {
  int row = 12;
  int column = 10;
  std::string_view label = "Bitte warten ... ";
  // The count takes at least this many places.
  std::size_t countWidth = 0;
};

// "Bitte warten ...  40.000 von 100.000" on the console while a long run
// works: at the first step, so that the user sees at once that it runs, then
// as time passes rather than at every step (a screen write per record would
// slow the run it reports), and at the last step; blanked again when the
// object ends. The count takes the total's width, so that the line keeps its
// length; a line that would run past the last column starts further left.
class Progress {
 public:
  // Where the line goes when the console is hidden (behind a dialog): each
  // line shown, then an empty one when the object ends.
  using Shown = std::function<void(const std::string& line)>;

  explicit Progress(std::uint64_t total, ProgressPlace place = {});
  Progress(std::uint64_t total, std::string_view label, Shown shown);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void step();
  // `count` more done at once.
  void add(std::uint64_t count);
  // The run at `done`, shown as step() would show it.
  void advance(std::uint64_t done);
  // The run at `done`, shown now.
  void show(std::uint64_t done);

 private:
  void write(const std::string& text) const;
  std::size_t countWidth() const;

  std::uint64_t total_;
  ProgressPlace place_;
  Shown elsewhere_;
  std::uint64_t done_ = 0;
  bool shown_ = false;
  double shownAt_ = 0;
};

}  // namespace rt::console
