#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/field.h"
#include "rt/db/workarea.h"
#include "rt/os/file.h"

namespace rt::db {

// The records of one open table file, as fixed-length images: the deletion
// flag (' ' or '*') and the fields' bytes in the dBASE layout, whatever the
// file's own format. Owns the open file and its locks.
class Storage {
 public:
  // Its locks go with its file.
  virtual ~Storage();

  const Structure& structure() const { return structure_; }
  std::size_t offset(int index) const { return offsets_[static_cast<std::size_t>(index)]; }
  std::size_t recordLength() const { return recordLength_; }
  const std::filesystem::path& path() const { return file_.path(); }
  std::string name() const { return file_.path().string(); }
  // Which file this is, whatever name it was opened by.
  os::File::Identity identity() const { return file_.identity(); }
  bool exclusive() const { return exclusive_; }
  // A scratch file of this process (scratchFile), no part of any store.
  bool scratch() const { return scratch_; }
  std::string blankRecord() const { return std::string(recordLength_, ' '); }

  virtual Format format() const = 0;
  // The record count as last known, and as the file has it now.
  virtual RecNo count() const = 0;
  virtual RecNo refreshCount() = 0;
  virtual void read(RecNo record, char* image) = 0;
  // Consecutive records at once, for a pass over the table: one read of the
  // file where `read` would make one for each of them. Spans within the count
  // may be read from several threads at once while nothing writes.
  virtual void readSpan(RecNo first, RecNo count, char* images);
  virtual void write(RecNo record, const char* image) = 0;
  // Appends under the header lock and takes the new record's lock; 0 when
  // another holder refuses either.
  virtual RecNo append(const char* image) = 0;
  virtual bool hasMemo() const { return false; }
  virtual std::string readMemo(const FieldSpec& field, std::string_view reference);
  virtual std::string writeMemo(std::string_view text);
  // What is wrong in the files beyond their records: the memo file's header.
  virtual std::vector<std::string> check() const { return {}; }
  // What the file's length says against its header, for a file from another
  // site: "" when it holds the counted records and at most its end mark.
  virtual std::string lengthFault() const { return {}; }
  // Writes what is buffered; with `toDisk` its files join the group, to be
  // handed to the disk together with others.
  virtual void commit(os::SyncGroup* toDisk) = 0;
  virtual void zap() = 0;
  // Records a writer cut off left past the count (written before the count
  // that would have made them live): the program never reads them, other
  // readers of the file do. Cut off when no other opening holds the table,
  // else marked deleted; left when an append of another holder is at work.
  // The number of such records.
  virtual RecNo endAtCount() { return 0; }
  // The records past `count` leave the table; only while this opening holds
  // it alone (holdAlone), no other reading them.
  virtual void cutEnd(RecNo count) = 0;
  // Keeps the records that `keep` accepts, asked in record order.
  using Keep = std::function<bool(RecNo record, const char* image)>;
  virtual void pack(const Keep& keep) = 0;

  bool lockRecord(RecNo record);
  void unlockRecord(RecNo record) { unlockRecords(record, 1); }
  void unlockRecords(RecNo first, RecNo count);
  bool lockFile();
  void unlockFile();
  bool fileLocked() const { return fileLocked_; }
  // From a shared open, the whole table for this opening alone: refused while
  // any other opening has it open. Only without record or file locks, which
  // the end of it would release; it ends with the shared open as before.
  [[nodiscard]] bool holdAlone();
  void endAlone();
  // A hold had from holdAlone, ended with the scope.
  class HeldAlone {
   public:
    explicit HeldAlone(Storage& storage) : storage_(storage) {}
    ~HeldAlone();
    HeldAlone(const HeldAlone&) = delete;
    HeldAlone& operator=(const HeldAlone&) = delete;

   private:
    Storage& storage_;
  };

 protected:
  Storage(os::File file, Structure structure, bool exclusive);
  void replaceFile(os::File file) { file_ = std::move(file); }

  os::File file_;

 private:
  Structure structure_;
  std::vector<std::size_t> offsets_;
  std::size_t recordLength_;
  bool exclusive_;
  bool scratch_;
  bool fileLocked_ = false;
};

}  // namespace rt::db
