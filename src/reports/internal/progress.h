#pragma once

#include <cstdint>

#include "rt/core/busy.h"
#include "rt/db/workarea.h"

namespace reports {

// "Bitte warten ... 40.000 von 100.000" on the console while a long run
// works: the line at every thousandth step and at the end, blanked again
// when the object ends.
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
};

// While it lives, the records that a build over the table of `area` reads
// count on a progress line, as often as the console is repainted.
class BuildProgress {
 public:
  explicit BuildProgress(rt::db::WorkArea& area);
  ~BuildProgress();
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

 private:
  Progress line_;
  rt::BusyHandler previous_;
};

}  // namespace reports
