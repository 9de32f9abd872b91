#pragma once

#include "rt/db/record_lock.h"

namespace letters {

// Satzsperren on the current record of the current work area, with its waits
// and its question; the guard releases the lock only when this call took it,
// so that a lock the caller held stays.
[[nodiscard]] rt::db::RecordLock lockCurrentRecord();

// Satzappend, with its waits and its question; the guard releases the new
// record's lock.
[[nodiscard]] rt::db::RecordLock appendRecord();

}  // namespace letters
