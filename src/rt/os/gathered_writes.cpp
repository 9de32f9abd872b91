/*
 * Collects adjoining bytes in one run, written out when it is full, when a gap comes, or on
 * `finish`.
 */
#include "rt/os/gathered_writes.h"

namespace rt::os {

char* GatheredWrites::at(std::uint64_t offset, std::size_t size) {
  if (run_.size() >= most_ || offset != start_ + run_.size()) {
    finish();
    start_ = offset;
  }
  run_.resize(run_.size() + size);
  // Valid only until the next call, which may move or clear the run.
  return run_.data() + run_.size() - size;
}

void GatheredWrites::finish() {
  if (!run_.empty()) file_.writeAt(start_, run_.data(), run_.size());
  run_.clear();
}

}  // namespace rt::os
