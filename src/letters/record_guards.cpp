#include "letters/record_guards.h"

#include "rt/db/workareas.h"
#include "tables/opener.h"

namespace letters {

rt::db::RecordLock lockCurrentRecord() {
  rt::db::WorkArea& area = rt::db::current();
  const bool heldBefore = area.isExclusive() || area.isLocked(area.recNo());
  tables::Satzsperren();
  // The guard takes over the lock Satzsperren left, as it does an append's.
  return heldBefore ? rt::db::RecordLock(area) : rt::db::RecordLock::appended(area);
}

rt::db::RecordLock appendRecord() {
  tables::Satzappend();
  return rt::db::RecordLock::appended(rt::db::current());
}

}  // namespace letters
