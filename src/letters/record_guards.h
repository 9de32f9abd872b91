#pragma once

#include <optional>

#include "rt/db/record_lock.h"

namespace letters {

// Satzsperren on the current record of the current work area, with its waits
// and its question; the guard releases the lock only when this call took it,
// so that a lock the caller held stays. None when the record was deleted at
// another station meanwhile: nothing is to be written to it.
[[nodiscard]] std::optional<rt::db::RecordLock> lockCurrentRecord();

// Satzappend, with its waits and its question; the guard releases the new
// record's lock.
[[nodiscard]] rt::db::RecordLock appendRecord();

}  // namespace letters
