#include "tables/build_progress.h"

#include <utility>

namespace tables {

BuildProgress::BuildProgress(rt::db::WorkArea& area) : line_(area.lastRec()), previous_(rt::setBusyHandler({})) {
  rt::setBusyHandler([this, &area] {
    line_.show(area.recNo());
    if (previous_) previous_();
  });
}

BuildProgress::~BuildProgress() { rt::setBusyHandler(std::move(previous_)); }

}  // namespace tables
