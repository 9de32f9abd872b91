#pragma once

#include <cstddef>

namespace rt::os::testing {

// While it lives, the n-th change to a file from its start (a write, a
// truncation, a creation, a rename, a removal) fails with the File error of
// a full disk, and every other goes through: a fault half way through a run
// of writes, in this process.
class FailingWrite {
 public:
  explicit FailingWrite(std::size_t n);
  ~FailingWrite();
  FailingWrite(const FailingWrite&) = delete;
  FailingWrite& operator=(const FailingWrite&) = delete;
};

}  // namespace rt::os::testing
