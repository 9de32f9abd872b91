#include "tables/held_lines.h"

#include <string>
#include <utility>

#include "rt/core/error.h"
#include "rt/db/workareas.h"

namespace tables {

HeldLines::HeldLines(int area) : area_(area) {}

HeldLines::~HeldLines() {
  for (auto& [record, lock] : locks_) {
    try {
      lock.release();
    } catch (const rt::Error&) {
      // The table's closing gives back what is left.
    }
  }
}

bool HeldLines::holdAll(std::string_view key, double caseNumber, const Wanted& wanted, const Again& again) {
  rt::db::WorkArea& lines = rt::db::area(area_);
  for (;;) {
    std::vector<rt::db::RecNo> met;
    bool restart = false;
    static_cast<void>(lines.seek(rt::Value(std::string(key)), false));
    for (; !lines.eof() && lines.get("auftrnr").num() == caseNumber; lines.skip()) {
      const rt::db::RecNo record = lines.recNo();
      if (!holds(record)) {
        if (lines.deleted() || !wanted()) continue;
        const std::string keyBefore = lines.currentKey();
        const Attempt attempt = take(record, caseNumber, wanted, again);
        if (attempt.taken == Taken::GivenUp) {
          releaseAll();
          return false;
        }
        // What another station stored while this one waited may stand
        // anywhere among the case's lines, and a line whose key changed has
        // left the walk's place in the order.
        if (attempt.waited || attempt.taken == Taken::Gone || lines.currentKey() != keyBefore) {
          restart = true;
          break;
        }
      }
      met.push_back(record);
    }
    if (!restart) {
      records_ = std::move(met);
      return true;
    }
  }
}

HeldLines::Taken HeldLines::hold(rt::db::RecNo record, double caseNumber, const Wanted& wanted, const Again& again) {
  if (holds(record)) return Taken::Held;
  const Taken taken = take(record, caseNumber, wanted, again).taken;
  if (taken == Taken::Held) records_.push_back(record);
  return taken;
}

void HeldLines::release(rt::db::RecNo record) {
  const auto held = locks_.find(record);
  if (held == locks_.end()) return;
  held->second.release();
  locks_.erase(held);
  std::erase(records_, record);
}

void HeldLines::releaseAll() {
  records_.clear();
  for (auto& [record, lock] : locks_) lock.release();
  locks_.clear();
}

HeldLines::Attempt HeldLines::take(rt::db::RecNo record, double caseNumber, const Wanted& wanted, const Again& again) {
  rt::db::WorkArea& lines = rt::db::area(area_);
  lines.goTo(record);
  rt::db::RecordLock lock(lines, record);
  bool waited = false;
  while (!lock.held()) {
    waited = true;
    // The question names the line the area stands on.
    lines.goTo(record);
    if (!again()) return {Taken::GivenUp, waited};
    static_cast<void>(lock.retry());
  }
  // The line as it stands now that nobody else can change it.
  lines.goTo(record);
  if (!live(caseNumber, wanted)) return {Taken::Gone, waited};
  locks_.emplace(record, std::move(lock));
  return {Taken::Held, waited};
}

bool HeldLines::live(double caseNumber, const Wanted& wanted) const {
  const rt::db::WorkArea& lines = rt::db::area(area_);
  return !lines.eof() && !lines.deleted() && lines.get("auftrnr").num() == caseNumber && wanted();
}

}  // namespace tables
