#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "rt/db/record_lock.h"

namespace tables {

// The lines of one case that an editor holds locked while it runs, in a work
// area whose controlling order begins with the case number. Each lock reads
// its line anew: a line that another station deleted or gave another case
// while it was waited for is left, so that what is copied is what stands.
// The locks still held go with the object.
class HeldLines {
 public:
  // Asked, the area standing on a line another station holds, whether to try
  // again; false gives up.
  using Again = std::function<bool()>;
  // Whether the line the area stands on is one to hold.
  using Wanted = std::function<bool()>;
  enum class Taken { Held, Gone, GivenUp };

  explicit HeldLines(int area);
  ~HeldLines();
  HeldLines(HeldLines&&) = default;
  HeldLines& operator=(HeldLines&&) = delete;
  HeldLines(const HeldLines&) = delete;
  HeldLines& operator=(const HeldLines&) = delete;

  // Holds every live line of case `caseNumber` (found by `key`) that `wanted`
  // takes, keeping those held already. After a wait, or a line found gone,
  // the walk starts again from the case's first line, so that the lines
  // another station stored anew meanwhile are each held once and none twice.
  // False, with nothing held, when `again` gave up.
  [[nodiscard]] bool holdAll(std::string_view key, double caseNumber, const Wanted& wanted, const Again& again);
  // Holds one line more; Gone when, once held, it is deleted, of another case
  // or no longer wanted.
  [[nodiscard]] Taken hold(rt::db::RecNo record, double caseNumber, const Wanted& wanted, const Again& again);

  // The lines held: in the order of the case's lines as last walked, then
  // those held one by one.
  const std::vector<rt::db::RecNo>& records() const { return records_; }
  bool holds(rt::db::RecNo record) const { return locks_.contains(record); }
  // Gives one line back, if it is held.
  void release(rt::db::RecNo record);
  void releaseAll();

 private:
  struct Attempt {
    Taken taken;
    bool waited;
  };
  Attempt take(rt::db::RecNo record, double caseNumber, const Wanted& wanted, const Again& again);
  bool live(double caseNumber, const Wanted& wanted) const;

  int area_;
  std::vector<rt::db::RecNo> records_;
  std::map<rt::db::RecNo, rt::db::RecordLock> locks_;
};

}  // namespace tables
