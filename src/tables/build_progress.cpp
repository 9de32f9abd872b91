/*
 * Feeds a progress line from the busy handler while a table is packed or indexed.
 */
#include "tables/build_progress.h"

#include <algorithm>
#include <utility>

namespace tables {

// own_ is declared before line_, so it exists when the reference binds. 1000 records in 3 passes
// make 3000.
BuildProgress::BuildProgress(rt::db::WorkArea& area, std::uint64_t passes)
    : records_(area.lastRec()), own_(std::in_place, records_ * passes), line_(*own_) {
  watch();
}

BuildProgress::BuildProgress(rt::db::WorkArea& area, rt::console::Progress& line, std::uint64_t before)
    : records_(area.lastRec()), before_(before), line_(line) {
  watch();
}

BuildProgress::~BuildProgress() { rt::setBusyHandler(std::move(previous_)); }

void BuildProgress::watch() {
  previous_ = rt::setBusyHandler([this] {
    // Capped so that one pass cannot count past its records.
    line_.show(before_ + std::min(rt::busyDone(), records_));
    if (previous_) previous_();
  });
  rt::busy(0);
}

void BuildProgress::nextPass() {
  before_ += records_;
  line_.show(before_);
  rt::busy(0);
}

}  // namespace tables
