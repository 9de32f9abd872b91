#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace rt::db {

// A value that this station and another both changed, each to its own, since
// this station read it; `position` counts from 1 in the values compared.
struct Clash {
  int position = 0;
  Value mine;
  Value theirs;
};
// Whether this station's value stands.
using ClashRule = std::function<bool(const Clash&)>;

// The fields of the current record in field order, memo fields with their text.
std::vector<Value> recordValues(const WorkArea& area);

// What this station writes over values it read as `base`, which another
// station may have written since (`disk`, as they stand now): a value that
// `mine` keeps as read takes the disk's; one changed here stands, unless the
// other station changed it too, to another value, and `rule` says no. All
// three in one order; without a base (nothing read) `mine` stands whole.
std::vector<Value> mergeEdit(const std::vector<Value>& base, const std::vector<Value>& disk, std::vector<Value> mine,
                             const ClashRule& rule);

// The record an editor showed, as it read it, so that writing the edit back
// keeps what other stations wrote to the record meanwhile. An editor that
// writes a whole record from its entry fields would otherwise give every
// field it did not touch back its old value.
class EditBase {
 public:
  // The current record of `area` as this station holds it now (no new read).
  void take(const WorkArea& area);
  void clear();

  // Writes an edit into the current record of `area`, which the caller holds
  // locked, so that it stands as on disk: `write` puts this station's values
  // into it, then every field is set as mergeEdit decides against the base.
  // `image`, a record image the caller keeps of the same record (to record
  // its change against), takes the values other stations wrote, so that
  // their changes are not taken for this station's. A base of another record
  // or another opening of the table counts as none. Afterwards the base holds
  // what `write` put, so that a later write of the same edit (the entry
  // fields not shown anew) asks nothing again; `write` may put some fields
  // only, as a field rule does.
  void write(WorkArea& area, const std::function<void()>& write, const ClashRule& rule, Array* image = nullptr);
  // Runs a routine that writes into the current record of `area` by itself;
  // the base takes what it changed there, as this station's own.
  void follow(const WorkArea& area, const std::function<void()>& routine);

 private:
  bool holds(const WorkArea& area) const;

  std::vector<Value> values_;
  std::uint64_t opening_ = 0;
  RecNo record_ = 0;
};

}  // namespace rt::db
