/*
 * Keeps the table layer's switches, observers, lock timing and station name in one process-wide
 * object, which the free functions here read and replace through settings(). The object is built
 * on the first call, so static initialisers in other source files can already use it. A value set
 * stays until the next set call.
 */
#include "rt/db/settings.h"

#include <utility>

#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/order.h"
#include "rt/os/host.h"

namespace rt::db {

namespace {

struct Settings {
  bool netErr = false;
  bool exclusiveUse = false;
  bool deletedHidden = false;
  bool softSeek = false;
  std::uint64_t lockBase = 1'000'000'000;
  IndexRebuilt indexRebuilt;
  IndexRebuilding indexRebuilding;
  LockWait lockWait;
  std::chrono::milliseconds lockPatience{20'000};
  // Asked of the system once, when the first setting of any kind is touched; setStationName
  // replaces it afterwards.
  std::string stationName = os::computerName();
};

Settings& settings() {
  static Settings s;
  return s;
}

}  // namespace

bool netErr() { return settings().netErr; }
void setNetErr(bool refused) { settings().netErr = refused; }
bool exclusiveUse() { return settings().exclusiveUse; }
void setExclusiveUse(bool on) { settings().exclusiveUse = on; }
bool deletedHidden() { return settings().deletedHidden; }
void setDeletedHidden(bool on) { settings().deletedHidden = on; }
bool softSeek() { return settings().softSeek; }
void setSoftSeek(bool on) { settings().softSeek = on; }
std::uint64_t lockBase() { return settings().lockBase; }
void setLockBase(std::uint64_t base) { settings().lockBase = base; }

// Hands back the observer it replaces, so a caller can install its own for a while and then
// restore the earlier one.
IndexRebuilt setIndexRebuilt(IndexRebuilt observer) {
  return std::exchange(settings().indexRebuilt, std::move(observer));
}

void tellIndexRebuilt(const std::filesystem::path& index) {
  // With no observer set, the news is dropped.
  if (settings().indexRebuilt) settings().indexRebuilt(index);
}

IndexRebuilding setIndexRebuilding(IndexRebuilding observer) {
  return std::exchange(settings().indexRebuilding, std::move(observer));
}

void tellIndexRebuilding(const std::filesystem::path& index, bool done) {
  if (settings().indexRebuilding) settings().indexRebuilding(index, done);
}

std::string stationName() { return settings().stationName; }
void setStationName(std::string name) { settings().stationName = std::move(name); }

LockWait setLockWait(LockWait observer) { return std::exchange(settings().lockWait, std::move(observer)); }

// A reference to the stored observer, so one kept across setLockWait sees the new observer.
const LockWait& lockWait() { return settings().lockWait; }

std::chrono::milliseconds lockPatience() { return settings().lockPatience; }
void setLockPatience(std::chrono::milliseconds patience) { settings().lockPatience = patience; }

}  // namespace rt::db
