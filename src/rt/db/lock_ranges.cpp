#include "rt/db/internal/lock_ranges.h"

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

void lockBriefly(os::File& file, bool exclusive) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!file.tryLock(lockBase(), 1, exclusive)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw Error(Error::Kind::Lock, "LOCK", "Datei bleibt gesperrt", file.path().string());
    std::this_thread::yield();
  }
}

void unlockBriefly(os::File& file) { file.unlock(lockBase(), 1); }

BriefLock::BriefLock(os::File& file, bool exclusive) : file_(file) { lockBriefly(file_, exclusive); }

BriefLock::~BriefLock() { unlockBriefly(file_); }

}  // namespace rt::db
