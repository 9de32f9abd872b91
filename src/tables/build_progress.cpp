#include "tables/build_progress.h"

#include <algorithm>
#include <utility>

namespace tables {

BuildProgress::BuildProgress(rt::db::WorkArea& area, std::uint64_t passes)
    : records_(area.lastRec()), line_(records_ * passes), previous_(rt::setBusyHandler({})) {
  rt::setBusyHandler([this] {
    line_.show(before_ + std::min(rt::busyDone(), records_));
    if (previous_) previous_();
  });
  rt::busy(0);
}

BuildProgress::~BuildProgress() { rt::setBusyHandler(std::move(previous_)); }

void BuildProgress::nextPass() {
  before_ += records_;
  line_.show(before_);
  rt::busy(0);
}

}  // namespace tables
