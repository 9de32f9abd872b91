#include "rt/db/internal/lock_ranges.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "rt/core/error.h"
#include "rt/db/settings.h"

namespace rt::db {

std::uint64_t recordLockOffset(std::uint32_t record) { return lockBase() + record; }

std::uint64_t openLockOffset() { return lockBase() + kLockRange; }

bool lockOpen(os::File& file, bool exclusive) {
  if (exclusive) return file.tryLock(lockBase(), kLockRange + 1, true);
  return file.tryLock(openLockOffset(), 1, false);
}

namespace {

// A wait this long is seen on the screen; until then the clerk sees none.
constexpr auto kUnseen = std::chrono::milliseconds(300);
constexpr auto kLongestSleep = std::chrono::milliseconds(20);

// Whether the lock came within the patience; the program is told once of a
// wait it could see.
bool waitFor(os::File& file, bool exclusive, bool& shown) {
  const auto start = std::chrono::steady_clock::now();
  auto sleep = std::chrono::microseconds(20);
  while (!file.tryLock(lockBase(), 1, exclusive)) {
    const auto waited = std::chrono::steady_clock::now() - start;
    if (!shown && waited >= kUnseen && lockWait().told) {
      shown = true;
      lockWait().told(file.path(), true);
    }
    if (waited >= lockPatience()) return false;
    std::this_thread::sleep_for(sleep);
    sleep = std::min<std::chrono::microseconds>(sleep * 2, kLongestSleep);
  }
  return true;
}

}  // namespace

namespace {

struct KeptLock {
  os::File* holder;
  int openings;
};

std::map<os::File::Identity, KeptLock>& keptLocks() {
  static std::map<os::File::Identity, KeptLock> kept;
  return kept;
}

}  // namespace

void keepBriefLockToStoreEnd(os::File& file) {
  auto [kept, fresh] = keptLocks().try_emplace(file.identity(), KeptLock{&file, 0});
  ++kept->second.openings;
}

void endBriefLockToStoreEnd(const os::File& file, bool closing) {
  auto kept = keptLocks().find(file.identity());
  if (kept == keptLocks().end()) return;
  // A holder closed takes its lock with it.
  if (closing && kept->second.holder == &file) kept->second.holder = nullptr;
  if (--kept->second.openings > 0) return;
  os::File* holder = kept->second.holder;
  keptLocks().erase(kept);
  if (holder) holder->unlock(lockBase(), 1);
}

bool briefLockKeptToStoreEnd(const os::File& file) { return keptLocks().contains(file.identity()); }

namespace {

std::map<os::File::Identity, os::File*>& readLocks() {
  static std::map<os::File::Identity, os::File*> kept;
  return kept;
}

}  // namespace

void keepReadLockToStoreEnd(os::File& file) {
  if (briefLockKeptToStoreEnd(file) || readLocks().contains(file.identity())) return;
  lockBriefly(file, false);
  readLocks().emplace(file.identity(), &file);
}

void endReadLocksToStoreEnd() {
  for (const auto& [identity, holder] : std::exchange(readLocks(), {})) {
    try {
      holder->unlock(lockBase(), 1);
    } catch (const Error&) {
    }
  }
}

void forgetReadLock(const os::File& file) {
  std::erase_if(readLocks(), [&](const auto& kept) { return kept.second == &file; });
}

void lockBriefly(os::File& file, bool exclusive) {
  if (briefLockKeptToStoreEnd(file)) return;
  if (auto read = readLocks().find(file.identity()); read != readLocks().end()) {
    if (!exclusive) return;
    os::File* holder = read->second;
    readLocks().erase(read);
    holder->unlock(lockBase(), 1);
  }
  if (file.tryLock(lockBase(), 1, exclusive)) return;
  endReadLocksToStoreEnd();
  bool shown = false;
  const auto noticeEnds = [&] {
    if (shown) lockWait().told(file.path(), false);
  };
  while (!waitFor(file, exclusive, shown)) {
    if (!lockWait().again) {
      noticeEnds();
      throw Error(Error::Kind::Lock, "LOCK", "Datei bleibt gesperrt", file.path().string());
    }
    if (!lockWait().again(file.path())) {
      noticeEnds();
      throw Error(Error::Kind::Lock, "LOCK", "Warten auf andere Station aufgegeben", file.path().string())
          .withSeverity(1);
    }
  }
  noticeEnds();
}

void unlockBriefly(os::File& file) {
  if (!briefLockKeptToStoreEnd(file) && !readLocks().contains(file.identity())) file.unlock(lockBase(), 1);
}

bool stillNamed(const os::File& file) {
  try {
    return os::File::open(file.path(), os::File::Access::Read).identity() == file.identity();
  } catch (const Error&) {
    return false;
  }
}

bool holdBuilderLock(os::File& guard) { return guard.tryLock(lockBase(), 1, true) && stillNamed(guard); }

BriefLock::BriefLock(os::File& file, bool exclusive) : file_(file) { lockBriefly(file_, exclusive); }

BriefLock::~BriefLock() { unlockBriefly(file_); }

}  // namespace rt::db
