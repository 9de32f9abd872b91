#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/memo_file.h"
#include "rt/db/internal/storage.h"

namespace rt::db {

// A .DBF table with its .DBT memo file.
//
// Shared, a walk in record order reads a window of records at a time, and
// every other read goes to the file; every append is visible at once: the
// record is written first, then the header's count, under the header lock,
// which a store keeps to its end.
// Exclusive, reads come from a window of neighbouring records and appends are
// gathered and written (records first, count last) on commit, close or when
// the buffer fills, so a killed program loses only what was not committed.
//
// While a store runs (Journal), record writes are held in memory until it
// hands its tables to the disk, so that its journal goes to the disk once, not
// before each record; every opening of the table in this process reads them.
class DbfStorage : public Storage {
 public:
  // nullptr when another holder refuses the open; an Error when the file is
  // missing or damaged.
  static std::unique_ptr<DbfStorage> open(const std::filesystem::path& path, bool exclusive);
  static void create(const std::filesystem::path& path, const Structure& structure);
  ~DbfStorage() override;

  Format format() const override { return Format::Dbf; }
  RecNo count() const override { return count_; }
  RecNo refreshCount() override;
  void read(RecNo record, char* image) override;
  void readSpan(RecNo first, RecNo count, char* images) override;
  void write(RecNo record, const char* image) override;
  RecNo append(const char* image) override;
  bool hasMemo() const override { return memo_.has_value(); }
  std::string readMemo(const FieldSpec& field, std::string_view reference) override;
  std::string writeMemo(std::string_view text) override;
  std::vector<std::string> check() const override;
  std::string lengthFault() const override;
  void commit(os::SyncGroup* toDisk) override;
  void zap() override;
  RecNo endAtCount() override;
  void cutEnd(RecNo count) override;
  void pack(const Keep& keep) override;

 private:
  DbfStorage(os::File file, DbfHeader header, std::string headerBytes, std::optional<MemoFile> memo, bool exclusive);
  std::uint64_t position(RecNo record) const;
  void requireRecord(RecNo record, const char* operation);
  void writeCount();
  // The count appends under a kept header lock reached, onto the file.
  void writeCounted();
  void flushAppends();
  // The file ends after record `count`, with its end mark.
  void endFileAt(RecNo count);
  void fillWindow(RecNo record);
  void readFromFile(RecNo record, char* image);
  // The store's held writes of this table onto the file, its journal first.
  void writeHeld();
  void overlayHeld(RecNo first, RecNo count, char* images) const;
  void attachHeld();
  void detachHeld();

  DbfHeader header_;
  std::string headerBytes_;
  std::optional<MemoFile> memo_;
  RecNo count_;
  // The most records the file is known to be long enough for: shared, it is
  // never shortened in place, so a count up to it needs no look at its size.
  RecNo fitting_;
  bool modified_ = false;
  std::vector<char> window_;
  RecNo windowFirst_ = 0;
  RecNo windowCount_ = 0;
  RecNo readAhead_ = 1;
  RecNo nextInWalk_ = 0;
  std::vector<char> appended_;
  RecNo appendedFirst_ = 0;

 public:
  struct Held;

 private:
  Held* held_ = nullptr;
  os::File::Identity heldKey_;
};

std::filesystem::path memoPath(const std::filesystem::path& table);

// What a pack or a creation cut off left beside the table goes, or takes its
// place, unless a live station packs or creates the table now; a packed memo
// file is looked for only `withMemo`.
void settlePack(const std::filesystem::path& table, bool withMemo);
void settleCreate(const std::filesystem::path& table);

}  // namespace rt::db
