/*
 * Looks for a live record under a key, and lets a newly written record give way when another holds
 * the same key.
 */
#include "tables/key_claim.h"

#include "rt/core/collation.h"
#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"

namespace tables {

bool keyHeld(rt::db::WorkArea& area, std::string_view key, rt::db::RecNo except) {
  const rt::db::NoticePause quiet(area.number());
  const rt::db::RecNo record = area.recNo();
  const bool atEnd = area.eof();
  const std::string wanted = rt::trimRight(key);
  bool held = false;
  for (area.seek(rt::Value(wanted), false); !held && !area.eof() && rt::trimRight(area.currentKey()) == wanted;
       area.skip())
    held = area.recNo() != except && !area.deleted();
  // The end position has no record to return to, so it is reached again by going one past the
  // last.
  area.goTo(atEnd ? area.lastRec() + 1 : record);
  return held;
}

bool claimKey(rt::db::WorkArea& area) {
  const rt::db::RecNo mine = area.recNo();
  // Written out before the look: were the look first, two stations could each find the key free
  // and both keep it.
  area.commit();
  if (!keyHeld(area, area.currentKey(), mine)) return true;
  const rt::db::SelectScope selected(area.number());
  Satzdelete();
  area.commit();
  area.unlock(mine);
  return false;
}

}  // namespace tables
