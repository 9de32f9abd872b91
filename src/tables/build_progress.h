#pragma once

#include <cstdint>
#include <optional>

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
  // One pass counted on the line of a longer run, after the `before` records
  // it has done.
  BuildProgress(rt::db::WorkArea& area, rt::console::Progress& line, std::uint64_t before);
  ~BuildProgress();
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

  // The pass before is done.
  void nextPass();

 private:
  void watch();

  std::uint64_t records_;
  std::uint64_t before_ = 0;
  std::optional<rt::console::Progress> own_;
  rt::console::Progress& line_;
  rt::BusyHandler previous_;
};

}  // namespace tables
