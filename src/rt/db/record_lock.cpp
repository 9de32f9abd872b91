/*
 * Takes one record's lock for a scope and unlocks only when taken_ says this guard acquired it and
 * the table's opening is unchanged.
 */
#include "rt/db/record_lock.h"

#include <exception>
#include <utility>

namespace rt::db {

RecordLock::RecordLock(WorkArea& area, RecNo record, bool taken)
    : area_(&area),
      record_(record),
      opening_(area.openingId()),
      faultsInFlight_(std::uncaught_exceptions()),
      held_(taken),
      taken_(taken) {}

RecordLock::RecordLock(WorkArea& area, RecNo record) : RecordLock(area, record, false) { attempt(); }

RecordLock::RecordLock(WorkArea& area) : RecordLock(area, area.recNo()) {}

RecordLock RecordLock::appended(WorkArea& area) { return RecordLock(area, area.recNo(), true); }

RecordLock::RecordLock(RecordLock&& other) noexcept
    : area_(other.area_),
      record_(other.record_),
      opening_(other.opening_),
      faultsInFlight_(other.faultsInFlight_),
      held_(other.held_),
      taken_(std::exchange(other.taken_, false)) {}

RecordLock::~RecordLock() noexcept(false) {
  // Compared with the count at construction, not zero: a guard made during unwinding starts at 1,
  // and 1 here still means no new fault.
  if (std::uncaught_exceptions() == faultsInFlight_) {
    release();
    return;
  }
  try {
    release();
  } catch (...) {
  }
}

void RecordLock::attempt() {
  // Asked before locking, because afterwards an earlier lock looks the same as a new one.
  const bool before = area_->isExclusive() || area_->isLocked(record_);
  held_ = area_->lock(record_);
  taken_ = held_ && !before;
}

bool RecordLock::retry() {
  if (!held_) attempt();
  return held_;
}

void RecordLock::release() {
  // Cleared before unlocking, so a second call does nothing, even after a throwing unlock.
  if (!std::exchange(taken_, false)) return;
  if (area_->isOpen() && area_->openingId() == opening_) area_->unlock(record_);
}

}  // namespace rt::db
