/*
 * Keeps the order line records an editor has loaded, together with the locks on them. hold and
 * holdAlso lock through held_ and pass it the question built by asking for a line that is held
 * elsewhere; add notes a record, records hands the notes out in order, and release drops a single
 * lock early.
 */
#include "invoices/loaded_lines.h"

#include <algorithm>

#include "dialogs/message_window.h"
#include "invoices/line_values.h"
#include "rt/db/workareas.h"
#include "tables/waits.h"
#include "tables/work_areas.h"

namespace invoices {

LoadedLines::LoadedLines(std::string busy) : busy_(std::move(busy)), held_(tables::kOrderLineArea) {}

bool LoadedLines::hold(std::string_view cAuf, const tables::HeldLines::Wanted& wanted, QWidget* owner) {
  return held_.holdAll(cAuf, val(cAuf), wanted, asking(owner));
}

tables::HeldLines::Taken LoadedLines::holdAlso(rt::db::RecNo record, double caseNumber,
                                               const tables::HeldLines::Wanted& wanted, QWidget* owner) {
  return held_.hold(record, caseNumber, wanted, asking(owner));
}

tables::HeldLines::Again LoadedLines::asking(QWidget* owner) const {
  // The callback uses busy_ through this, so it must not outlive the object. The sentence about
  // the holder is built anew at each call.
  return [this, owner] {
    const rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
    const std::string asked = dialogs::namingText({tables::heldRecord(lines).sentence(), busy_});
    return dialogs::ModalFen(asked, std::nullopt, owner, dialogs::kNamingWidth) != "ESC";
  };
}

void LoadedLines::add() { records_.push_back(rt::db::area(tables::kOrderLineArea).recNo()); }

const std::vector<rt::db::RecNo>& LoadedLines::records() {
  // add only appends, so the member itself is sorted here; records added later stand unsorted
  // until the next call.
  std::sort(records_.begin(), records_.end());
  return records_;
}

}  // namespace invoices
