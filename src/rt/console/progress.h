#pragma once

#include <cstdint>

namespace rt::console {

// "Bitte warten ... 40.000 von 100.000" on the console while a long run
// works: at the first step, so that the user sees at once that it runs, then
// as time passes rather than at every step (a screen write per record would
// slow the run it reports), and at the last step; blanked again when the
// object ends.
class Progress {
 public:
  explicit Progress(std::uint64_t total);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void step();
  void show(std::uint64_t done);

 private:
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  bool shown_ = false;
  double shownAt_ = 0;
};

}  // namespace rt::console
