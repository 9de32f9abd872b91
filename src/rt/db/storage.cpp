/*
 * Keeps what table storages share: the layout, the record and file locks, and the sole hold on a
 * table. Locks are byte ranges in the table's file, and each one taken or dropped is also noted
 * with the held records, where record 0 stands for the whole file. An exclusive opening needs none
 * of them, so its lock calls succeed without touching the file.
 */
#include "rt/db/internal/storage.h"

#include "rt/core/error.h"
#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/held_records.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/settings.h"

namespace rt::db {

Storage::Storage(os::File file, Structure structure, bool exclusive)
    : file_(std::move(file)),
      structure_(std::move(structure)),
      offsets_(DbfHeader::fieldOffsets(structure_)),
      recordLength_(1),
      exclusive_(exclusive),
      scratch_(scratchFile(file_.path())) {
  // On top of the deletion mark's byte: widths 8, 6, 20 and 10 make 45.
  for (const FieldSpec& field : structure_) recordLength_ += static_cast<std::size_t>(field.width);
  openingMade(*this);
}

Storage::~Storage() { openingClosed(*this); }

void Storage::readSpan(RecNo first, RecNo count, char* images) {
  for (RecNo i = 0; i < count; ++i) read(first + i, images + i * recordLength_);
}

std::string Storage::readMemo(const FieldSpec&, std::string_view) {
  throw Error(Error::Kind::Argument, "READ", "Tabelle ohne Memodatei", name());
}

std::string Storage::writeMemo(std::string_view) {
  throw Error(Error::Kind::Argument, "REPLACE", "Tabelle ohne Memodatei", name());
}

bool Storage::lockRecord(RecNo record) {
  if (exclusive_) return true;
  if (!file_.tryLock(recordLockOffset(record), 1, true)) return false;
  recordHeld(*this, record);
  return true;
}

void Storage::unlockRecords(RecNo first, RecNo count) {
  if (exclusive_) return;
  file_.unlock(recordLockOffset(first), count);
  recordsReleased(*this, first, count);
}

bool Storage::lockFile() {
  if (!exclusive_) endKeptLock(file_);
  if (!exclusive_ && !file_.tryLock(lockBase(), kLockRange, true)) return false;
  if (!exclusive_) recordHeld(*this, 0);
  fileLocked_ = true;
  return true;
}

// The open lock sits past the range and stays.
void Storage::unlockFile() {
  if (!exclusive_) {
    file_.unlock(lockBase(), kLockRange);
    // Unlocking the range drops single record locks in it too, so the note clears them along with
    // record 0.
    recordsReleased(*this, 0, static_cast<RecNo>(kLockRange));
  }
  fileLocked_ = false;
}

bool Storage::holdAlone() {
  if (exclusive_) return true;
  endKeptLock(file_);
  // One byte more than lockFile() takes: it reaches the open lock, which other stations' shared
  // openings hold, so this succeeds only without them.
  return file_.tryLock(lockBase(), kLockRange + 1, true);
}

void Storage::endAlone() {
  if (exclusive_) return;
  // Turning the open's own byte back to shared cannot be refused.
  file_.tryLock(openLockOffset(), 1, false);
  // Only after the open lock is shared again, so the opening stays marked throughout.
  file_.unlock(lockBase(), kLockRange);
}

Storage::HeldAlone::~HeldAlone() {
  // An exception leaving a destructor would end the program.
  try {
    storage_.endAlone();
  } catch (const Error&) {
  }
}

}  // namespace rt::db
