/*
 * Calls visit with the area on each record in turn, advancing a progress display sized by
 * lastRec().
 */
#include "tables/shown_walk.h"

#include "rt/console/progress.h"

namespace tables {

void walkShown(rt::db::WorkArea& area, const std::function<void()>& visit) {
  rt::console::Progress progress(area.lastRec());
  for (area.goTop(); !area.eof(); area.skip()) {
    progress.step();
    visit();
  }
}

}  // namespace tables
