#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rt/db/settings.h"
#include "rt/os/file.h"

namespace rt::db {

// Where the byte-range locks of a table sit, from lockBase() on, beyond any
// real data so that locks never hinder reads:
//   base + 0            the header: held while a record is appended
//   base + n            record n
//   base .. base+range  the file lock (the whole range)
//   base + range        the open: shared by every shared open, exclusive for
//                       an exclusive open, which takes the whole range with it
// Memo and index files lock byte `base` for the short time an update needs.
inline constexpr std::uint64_t kLockRange = 1'000'000'000;

std::uint64_t recordLockOffset(std::uint32_t record);
std::uint64_t openLockOffset();

// Takes the shared or exclusive open lock of a file; false when refused.
bool lockOpen(os::File& file, bool exclusive);

// A lock held for a short update of a shared file (a memo block, index pages).
// Other holders keep it for microseconds, or while a store of theirs writes
// its index pages: it is retried, sleeping more and more between tries, and
// the program told and asked as setLockWait says.
void lockBriefly(os::File& file, bool exclusive);
void unlockBriefly(os::File& file);

const LockWait& lockWait();

// Whether the file still goes by the name it was opened by: neither renamed
// over nor removed since.
bool stillNamed(const os::File& file);

// A file written beside a table or an index before it takes its place goes by
// a name that any station building the same one uses too. What a builder cut
// off left there goes only under the lock its builder holds: `guard`'s brief
// lock, taken here for one try; true when it is held and `guard` still goes
// by its name.
bool holdBuilderLock(os::File& guard);

// A brief lock a store keeps to its end (an index file it changed): every
// opening of the file in this process goes on under it, taking and leaving no
// lock of its own, since a second lock of the file would wait for the first.
// The file that took the lock is the first kept; the lock goes when the last
// opening that kept it ends its keeping.
void keepBriefLockToStoreEnd(os::File& file);
void endBriefLockToStoreEnd(const os::File& file, bool closing = false);
bool briefLockKeptToStoreEnd(const os::File& file);

// A read of a shared index file inside a store keeps its shared brief lock
// to the store's end, as a database keeps a transaction's read lock: the
// store's later reads of the file take none. So does an append to a shared
// table its header lock, as a database its write lock: the store's later
// appends to the table take none, and every opening of the table in this
// process appends under it. A change of the file in this process lets such a
// lock go before asking for its own, and so does any lock of this process
// another station refuses, so that this station never waits, nor makes a
// clerk wait, while keeping a lock it kept only to spare taking it again.
void keepReadLockToStoreEnd(os::File& file);
// The header lock, taken already; `beforeRelease` writes the count it kept.
void keepAppendLockToStoreEnd(os::File& file, std::function<void()> beforeRelease);
// Whether an opening of the file in this process keeps its append lock.
bool appendLockKept(const os::File& file);
// At the store's end; and for one file as it closes, taking its lock with it.
void endLocksKeptToStoreEnd();
void forgetKeptLock(const os::File& file);
// Before a lock of the file that takes in the kept one's byte.
void endKeptLock(const os::File& file);

class BriefLock {
 public:
  BriefLock(os::File& file, bool exclusive);
  ~BriefLock();
  BriefLock(const BriefLock&) = delete;
  BriefLock& operator=(const BriefLock&) = delete;

 private:
  os::File& file_;
};

}  // namespace rt::db
