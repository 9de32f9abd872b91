/*
 * Passes both calls straight to the tables module and returns its guards unchanged.
 */
#include "letters/record_guards.h"

#include "tables/opener.h"

namespace letters {

std::optional<rt::db::RecordLock> lockCurrentRecord() { return tables::lockedRecord(); }

rt::db::RecordLock appendRecord() { return tables::appendedRecord(); }

}  // namespace letters
