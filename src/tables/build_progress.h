#pragma once

#include "rt/console/progress.h"
#include "rt/core/busy.h"
#include "rt/db/workarea.h"

namespace tables {

// While it lives, the records that a build or pack over the table of `area`
// reads count on a progress line, as often as the console is repainted.
class BuildProgress {
 public:
  explicit BuildProgress(rt::db::WorkArea& area);
  ~BuildProgress();
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

 private:
  rt::console::Progress line_;
  rt::BusyHandler previous_;
};

}  // namespace tables
