#include "rt/db/lock_ranges.h"

#include <chrono>
#include <thread>

#include "rt/core/error.h"
#include "rt/db/settings.h"

namespace rt::db {

std::uint64_t recordLockOffset(std::uint32_t record) { return lockBase() + record; }

std::uint64_t openLockOffset() { return lockBase() + kLockRange; }

bool lockOpen(os::File& file, bool exclusive) {
  if (exclusive) return file.tryLock(lockBase(), kLockRange + 1, true);
  return file.tryLock(openLockOffset(), 1, false);
}

BriefLock::BriefLock(os::File& file, bool exclusive) : file_(file) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!file_.tryLock(lockBase(), 1, exclusive)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw Error(Error::Kind::Lock, "LOCK", "Datei bleibt gesperrt", file_.path().string());
    std::this_thread::yield();
  }
}

BriefLock::~BriefLock() { file_.unlock(lockBase(), 1); }

}  // namespace rt::db
