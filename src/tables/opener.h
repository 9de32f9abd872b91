#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/db/record_lock.h"

namespace tables {

// The table layer of the whole program: one opener and the record helpers,
// each with its timed retries and the locking question. No failure reaches a
// caller: a routine succeeds, or the user answers No and the program ends
// (rt::ProgramEnd).

// From now on the user is told of each index file that an opening built anew
// because a station was cut off while it wrote the file.
void tellIndexRebuilds();

// From now on a wait for another station's brief hold on a file is shown on
// the screen, and the user asked whether to wait again when it lasts too long.
void tellLockWaits();

// Resets the layer's shared values upfehl and vara.
void hpar();

// The data directory cDatver, ending with a backslash.
std::string dataDirectory();

// The full names the opener uses: "mwstdat" in any case is the local settings
// table, a name without a drive is taken in the data directory.
std::string tableName(std::string_view dat);
std::string indexName(std::string_view ind);

// Opens a table into the current work area, with `ind` (empty: none) as its
// only and controlling order; "E" opens exclusively, anything else follows the
// exclusive-use setting. A second copy of a table that is open elsewhere needs
// an alias of its own (empty: the file name).
void DBaufmachen(std::string_view dat, std::string_view ind, std::string_view schalt, std::string_view alias = {});

// The retry primitives: `wait` seconds, 0 without end, negative no wait.
bool Net_use(std::string_view file, bool ex_use, double wait, std::string_view alias = {});
bool REC_LOCK(double wait);
bool ADD_REC(double wait, bool markedDeleted = false);

// The re-test after a lock, one for every lock of the program. Taken before
// the lock, it knows whether a deletion the lock then reads is this station's
// own: no other station deletes a record held here or a table opened
// exclusively, and a mark this station made (a new record appended deleted
// until it is numbered, one marked for the next pass) stays its own even
// when a step let the lock go meanwhile.
class DeletionCheck {
 public:
  explicit DeletionCheck(const rt::db::WorkArea& area);
  // Once the lock has read the record anew: what tells the clerk that another
  // station deleted it, a numbered case or contract by its number, any other
  // record by its place; none while it stands or is deleted by this station.
  [[nodiscard]] std::optional<std::string> deletedElsewhere() const;
  // Whether this station held the record before the lock was taken.
  [[nodiscard]] bool heldBefore() const { return heldBefore_; }

 private:
  const rt::db::WorkArea* area_;
  bool heldBefore_;
  bool ownMark_;
};

// On the current record of the current work area.
// False when the lock read anew a record that another station deleted since
// this one read it: the clerk is told, no lock is kept, and nothing is to be
// written or recorded for it. A record this station marked itself is locked.
[[nodiscard]] bool Satzsperren();
bool Satzentsperren();
// `markedDeleted`: the new record is deleted until recalled, so that a run
// broken off before it is filled in leaves no half-made record.
void Satzappend(bool markedDeleted = false);
// Satzsperren and Satzappend for one scope: the guard releases the lock the
// call took, and keeps a lock that was held before. None when Satzsperren
// found the record deleted at another station.
[[nodiscard]] std::optional<rt::db::RecordLock> lockedRecord();
[[nodiscard]] rt::db::RecordLock appendedRecord();
// One lock attempt; a record another station holds stays as it is.
void Satzdelete();
void Satzrecall();

}  // namespace tables
