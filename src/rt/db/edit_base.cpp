/*
 * Merges a record edit with what other stations wrote meanwhile, by comparing three snapshots of
 * the record field by field. take() keeps the first as the base; write() collects the other two,
 * before and after the caller's routine runs, and puts back what mergeEdit decides. The base then
 * moves on for single fields, not as a whole.
 */
#include "rt/db/edit_base.h"

#include <utility>

namespace rt::db {

namespace {

bool same(const Value& left, const Value& right) { return valuesEqual(left, right, true); }

}  // namespace

std::vector<Value> recordValues(const WorkArea& area) {
  std::vector<Value> values;
  values.reserve(static_cast<std::size_t>(area.fieldCount()));
  for (int position = 1; position <= area.fieldCount(); ++position) values.push_back(area.get(position));
  return values;
}

std::vector<Value> mergeEdit(const std::vector<Value>& base, const std::vector<Value>& disk, std::vector<Value> mine,
                             const ClashRule& rule) {
  if (base.size() != mine.size() || disk.size() != mine.size()) return mine;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (same(disk[i], base[i]) || same(disk[i], mine[i])) continue;
    // The rule is asked only when all three values differ, as with base a, disk c, mine b; an
    // empty rule is enough where that cannot happen.
    if (same(mine[i], base[i]) || !rule({static_cast<int>(i) + 1, mine[i], disk[i]})) mine[i] = disk[i];
  }
  return mine;
}

void EditBase::take(const WorkArea& area) {
  if (!area.isOpen() || area.eof()) return clear();
  values_ = recordValues(area);
  opening_ = area.openingId();
  record_ = area.recNo();
}

void EditBase::clear() {
  values_.clear();
  opening_ = 0;
  record_ = 0;
}

bool EditBase::holds(const WorkArea& area) const {
  return !values_.empty() && area.isOpen() && !area.eof() && area.openingId() == opening_ && area.recNo() == record_;
}

void EditBase::write(WorkArea& area, const std::function<void()>& write, const ClashRule& rule, Array* image) {
  if (!holds(area)) {
    write();
    return take(area);
  }
  // Has to be read before write() runs, which overwrites these values in the area.
  const std::vector<Value> disk = recordValues(area);
  write();
  const std::vector<Value> mine = recordValues(area);
  const std::vector<Value> merged = mergeEdit(values_, disk, mine, rule);
  // A lost clash still moves the base to this station's value: base a, disk c, mine b gives record
  // c and base b. Writing b again then finds mine equal to the base and keeps c without asking.
  for (std::size_t i = 0; i < merged.size(); ++i) {
    if (!same(merged[i], mine[i])) area.put(static_cast<int>(i) + 1, merged[i]);
    if (image != nullptr && i < image->size() && !same(disk[i], values_[i])) (*image)[i] = disk[i];
    // Only what this write put follows; a field it left keeps its base, so
    // that another station's change to it is still told apart next time.
    if (!same(mine[i], disk[i])) values_[i] = mine[i];
  }
}

void EditBase::follow(const WorkArea& area, const std::function<void()>& routine) {
  if (!holds(area)) return routine();
  const std::vector<Value> before = recordValues(area);
  routine();
  // If the routine left the record or closed the table, there is nothing comparable to read and
  // the base stays as it was.
  if (!holds(area)) return;
  const std::vector<Value> after = recordValues(area);
  for (std::size_t i = 0; i < after.size(); ++i)
    if (!same(after[i], before[i])) values_[i] = after[i];
}

}  // namespace rt::db
