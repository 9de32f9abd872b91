#pragma once

#include <cstdint>

#include "rt/console/progress.h"
#include "rt/core/busy.h"
#include "rt/db/workarea.h"

namespace tables {

// While it lives, how far the passes over the table of `area` (a pack, or one
// index build each) are shows on a progress line, as often as the console is
// repainted: the records of every pass together, out of their sum.
class BuildProgress {
 public:
  explicit BuildProgress(rt::db::WorkArea& area, std::uint64_t passes = 1);
  ~BuildProgress();
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

  // The pass before is done.
  void nextPass();

 private:
  std::uint64_t records_;
  std::uint64_t before_ = 0;
  rt::console::Progress line_;
  rt::BusyHandler previous_;
};

}  // namespace tables
