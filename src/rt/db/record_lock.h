#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rt/db/workarea.h"

namespace rt::db {

// Holds the lock of one record for a scope and releases exactly the lock it
// took: a lock this station held before (an exclusive open, a file lock, the
// record's own lock) stays, and nothing is released on another record, on
// another area or on a table opened anew in the area meanwhile.
class RecordLock {
 public:
  // One attempt at the record's lock, no waiting.
  RecordLock(WorkArea& area, RecNo record);
  // The current record.
  explicit RecordLock(WorkArea& area);
  // The lock an append left on its new record, released at the end.
  static RecordLock appended(WorkArea& area);
  RecordLock(RecordLock&& other) noexcept;
  RecordLock& operator=(RecordLock&&) = delete;
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  // Releasing can write the record; a fault doing so on the way out of
  // another fault gives way to that one.
  ~RecordLock() noexcept(false);

  // Whether this station holds the record now, by this guard or before it.
  [[nodiscard]] bool held() const { return held_; }
  // One more attempt while the lock is not held.
  [[nodiscard]] bool retry();
  // Releases now what this guard took; nothing is left for the end.
  void release();

 private:
  RecordLock(WorkArea& area, RecNo record, bool taken);
  void attempt();

  WorkArea* area_;
  RecNo record_;
  std::uint64_t opening_;
  int faultsInFlight_;
  bool held_ = false;
  bool taken_ = false;
};

// From now on (until switched off) this station lists the tables it has
// open and the records its locks hold (and the tables its file locks hold),
// with its name and what it does, in a file of the journal folder that it
// holds while it lives, so that another station refused one of them can tell
// its clerk who holds it.
void listHeldRecords(bool on = true);
// What this station does, as the list names it ("1.8.1 Verwalten
// Lagerzugang"): the innermost running step's (StationActivity) text from
// now on, or, outside every step, what is named; empty names nothing.
void setStationActivity(std::string activity);

struct RecordHolder {
  std::string station;
  std::string activity;
};
// The live station whose list names the record of the table, or the whole
// table (its file lock, an open for itself alone); record 0 asks for the
// whole table, as an append needs it. Else the station whose live store names
// the table; none when nothing does.
[[nodiscard]] std::optional<RecordHolder> recordHolder(const std::filesystem::path& table, RecNo record);
// The live stations that have the table open (`alone`: for themselves
// alone), each once, by their names; else the station whose live store names
// the table.
[[nodiscard]] std::vector<RecordHolder> openHolders(const std::filesystem::path& table, bool alone);

}  // namespace rt::db
