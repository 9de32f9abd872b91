/*
 * Places advisory locks in a byte range that starts at lockBase() and decides how long the brief
 * ones live. Brief locks share the base byte, record locks lie behind it and the open lock ends
 * the range. Two maps keyed by file identity remember brief locks held beyond one operation:
 * counted ones, released with the last opening, and spared ones, given up as soon as this process
 * must wait. lockBriefly and unlockBriefly ask both maps before they touch the file.
 */
#include "rt/db/internal/lock_ranges.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <utility>

#include "rt/core/busy.h"
#include "rt/core/error.h"
#include "rt/db/internal/journal.h"
#include "rt/db/settings.h"

namespace rt::db {

// Record 0 would fall on the base byte itself, the one the brief locks take.
std::uint64_t recordLockOffset(std::uint32_t record) { return lockBase() + record; }

std::uint64_t openLockOffset() { return lockBase() + kLockRange; }

// Exclusive use takes the base byte, the record bytes and the open byte in one lock, so a single
// shared opener, holding just the open byte, makes it fail. Shared openers do not hinder each
// other.
bool lockOpen(os::File& file, bool exclusive) {
  if (exclusive) return file.tryLock(lockBase(), kLockRange + 1, true);
  return file.tryLock(openLockOffset(), 1, false);
}

namespace {

// A wait this long is seen on the screen; until then the clerk sees none.
constexpr auto kUnseen = std::chrono::milliseconds(300);
constexpr auto kLongestSleep = std::chrono::milliseconds(20);

// A wait on another station's hold of a file: asleep while it cannot be
// seen, then told each second and standing by, the screen kept alive.
class Waiting {
 public:
  explicit Waiting(os::File& file) : file_(file) { told_.file = file.path(); }

  // Whether the lock came within the patience.
  bool lock(bool exclusive) {
    // The patience starts anew with each call, while began_ stays, so the seconds told go on
    // growing over the retries.
    const auto start = Clock::now();
    auto sleep = std::chrono::microseconds(20);
    while (!file_.tryLock(lockBase(), 1, exclusive)) {
      const auto now = Clock::now();
      if (now - start >= lockPatience()) return false;
      if (now - began_ >= kUnseen && lockWait().told) tell(now);
      if (shown_) {
        standBy(kLongestSleep);
      } else {
        std::this_thread::sleep_for(sleep);
        // Doubles from 20 microseconds: 40, 80 and so on to 10240, then the cap of 20 milliseconds
        // holds.
        sleep = std::min<std::chrono::microseconds>(sleep * 2, kLongestSleep);
      }
    }
    return true;
  }

  const LockWaiting& waiting() {
    if (told_.station.empty()) findHoldingStore(told_);
    return told_;
  }

  void end() {
    if (shown_) lockWait().told(nullptr);
    shown_ = false;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void tell(Clock::time_point now) {
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now - began_).count());
    // At most one telling for each full second. The first comes after 300 milliseconds with 0
    // seconds, which shown_ lets through.
    if (shown_ && seconds == told_.seconds) return;
    told_.seconds = seconds;
    shown_ = true;
    lockWait().told(&waiting());
  }

  os::File& file_;
  const Clock::time_point began_ = Clock::now();
  LockWaiting told_;
  bool shown_ = false;
};

}  // namespace

namespace {

// The file object whose handle has the lock, null once that one is closed, and the number of
// openings that still count on it.
struct KeptLock {
  os::File* holder;
  int openings;
};

std::map<os::File::Identity, KeptLock>& keptLocks() {
  static std::map<os::File::Identity, KeptLock> kept;
  return kept;
}

}  // namespace

// Takes no lock, only records one. A second opening of the same file keeps the first holder and
// raises the count to 2, so the lock goes with the second end.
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

// The locks kept only to spare taking them again, by file; an append lock
// with what is to be written before it goes.
struct SparedLock {
  os::File* holder;
  std::function<void()> beforeRelease;
};

std::map<os::File::Identity, SparedLock>& sparedLocks() {
  static std::map<os::File::Identity, SparedLock> kept;
  return kept;
}

// What the lock keeps goes to the file first; where it cannot, the lock
// stays with its file until that closes.
void release(const SparedLock& kept, bool unlock) {
  try {
    if (kept.beforeRelease) kept.beforeRelease();
    if (unlock) kept.holder->unlock(lockBase(), 1);
  } catch (const Error&) {
  }
}

}  // namespace

void keepReadLockToStoreEnd(os::File& file) {
  if (briefLockKeptToStoreEnd(file) || sparedLocks().contains(file.identity())) return;
  lockBriefly(file, false);
  // Entered only after the lock is there: with the entry in place lockBriefly would return without
  // locking, and a wait inside it empties this map.
  sparedLocks().emplace(file.identity(), SparedLock{&file, {}});
}

// Only records the lock, which the file must already hold, since lockBriefly relies on the entry
// for shared use.
void keepAppendLockToStoreEnd(os::File& file, std::function<void()> beforeRelease) {
  sparedLocks().emplace(file.identity(), SparedLock{&file, std::move(beforeRelease)});
}

bool appendLockKept(const os::File& file) {
  auto kept = sparedLocks().find(file.identity());
  // A read lock is entered with an empty function, so a callable one marks an append lock.
  return kept != sparedLocks().end() && kept->second.beforeRelease;
}

void endLocksKeptToStoreEnd() {
  // The map is emptied before the first release, so a beforeRelease that locks or ends locks
  // itself finds no stale entry and cannot disturb this loop.
  for (const auto& [identity, kept] : std::exchange(sparedLocks(), {})) release(kept, true);
}

void forgetKeptLock(const os::File& file) {
  for (auto kept = sparedLocks().begin(); kept != sparedLocks().end();) {
    // Compared by object, not by identity: another object open on the same file may be the holder,
    // and its lock must stay.
    if (kept->second.holder != &file) {
      ++kept;
      continue;
    }
    const SparedLock forgotten = std::move(kept->second);
    kept = sparedLocks().erase(kept);
    // No unlock here: the lock goes when the file closes.
    release(forgotten, false);
  }
}

void endKeptLock(const os::File& file) {
  auto kept = sparedLocks().find(file.identity());
  if (kept == sparedLocks().end()) return;
  const SparedLock ended = std::move(kept->second);
  sparedLocks().erase(kept);
  release(ended, true);
}

void lockBriefly(os::File& file, bool exclusive) {
  if (briefLockKeptToStoreEnd(file)) return;
  if (sparedLocks().contains(file.identity())) {
    // A spared lock is enough for reading. For writing it is ended first, which also writes what
    // it held back, and then taken anew as exclusive.
    if (!exclusive) return;
    endKeptLock(file);
  }
  if (file.tryLock(lockBase(), 1, exclusive)) return;
  // Before waiting, the spared locks of all files go, so that two stations cannot each wait for a
  // lock the other merely spares.
  endLocksKeptToStoreEnd();
  Waiting waiting(file);
  while (!waiting.lock(exclusive)) {
    if (!lockWait().again) {
      waiting.end();
      throw Error(Error::Kind::Lock, "LOCK", "Datei bleibt gesperrt", file.path().string());
    }
    if (!lockWait().again(waiting.waiting())) {
      waiting.end();
      throw Error(Error::Kind::Lock, "LOCK", "Warten auf andere Station aufgegeben", file.path().string())
          .withSeverity(1);
    }
  }
  waiting.end();
}

void unlockBriefly(os::File& file) {
  if (!briefLockKeptToStoreEnd(file) && !sparedLocks().contains(file.identity())) file.unlock(lockBase(), 1);
}

// Opens the path afresh and compares identities, so a file deleted or replaced since it was opened
// gives false, as does a path that cannot be opened.
bool stillNamed(const os::File& file) {
  try {
    return os::File::open(file.path(), os::File::Access::Read).identity() == file.identity();
  } catch (const Error&) {
    return false;
  }
}

// The name is checked under the lock; checked before, the file could be replaced between the two
// steps.
bool holdBuilderLock(os::File& guard) { return guard.tryLock(lockBase(), 1, true) && stillNamed(guard); }

BriefLock::BriefLock(os::File& file, bool exclusive) : file_(file) { lockBriefly(file_, exclusive); }

BriefLock::~BriefLock() { unlockBriefly(file_); }

}  // namespace rt::db
