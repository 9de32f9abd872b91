#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/expression.h"
#include "rt/db/field.h"
#include "rt/db/notices.h"

namespace rt::os {
class SyncGroup;
}

namespace rt::db {

using RecNo = std::uint32_t;

// A condition or an action run with the work area selected and positioned on
// the record in question, so that bare field names are its fields.
using Condition = std::function<bool()>;
using Action = std::function<void()>;

// The file formats: dBASE tables with memo files, fixed-width text (SDF) and
// comma-delimited text.
enum class Format { Dbf, Sdf, Delimited };

struct OpenOptions {
  // Exclusive, or shared unless the exclusive-use setting is on.
  bool exclusive = false;
  // Default: the file name without extension, upper case.
  std::string alias = {};
  Format format = Format::Dbf;
  // Text tables carry no layout of their own: the caller gives it.
  Structure structure = {};
  // Index files opened with the table; the first one controls the order.
  std::vector<std::string> indexes = {};
};

class Storage;
class Order;
class Journal;
class Settlement;

// A numbered work area: one open table, its alias, a current record, its
// orders and filter, and the locks this work area holds on the table.
//
// Text values are CP850 bytes. A read gives C as text padded to the width, N as
// a Number with the field's width and decimals, D as a Date, L as bool, M as
// MemoText. At the end of the table (eof) the current record is a blank
// phantom: it reads blanks, 0, the empty date and false, and refuses writes.
class WorkArea {
 public:
  explicit WorkArea(int number);
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  int number() const { return number_; }

  // Opens a table by name (a drive path or a name in the default directory;
  // ".DBF" added when there is no extension), closing what was open here.
  // Refused by another holder: false with the network-error indicator set.
  // A missing or damaged file is an Error.
  [[nodiscard]] bool use(std::string_view name, const OpenOptions& options = {});
  void close();
  bool isOpen() const;
  // Which opening of a table the area holds: a number no other opening gets, 0
  // while closed. What is remembered of a table's layout holds as long as it does.
  std::uint64_t openingId() const { return openingId_; }
  const std::string& alias() const { return alias_; }
  bool isExclusive() const;
  Format format() const;
  const std::filesystem::path& path() const;

  // Fields; names are matched without regard to case. Positions count from 1.
  int fieldCount() const;
  int fieldPos(std::string_view name) const;  // 0: no such field
  bool hasField(std::string_view name) const { return fieldPos(name) != 0; }
  const FieldSpec& field(int position) const;
  const Structure& structure() const;
  Value get(int position) const;
  Value get(std::string_view name) const;
  // A character field's text as get gives it, without making a value.
  std::string_view characterText(int position) const;
  // A numeric field's number as get gives it, without making a value.
  Number numericValue(int position) const;
  // A shared open needs the record's lock or the file lock first. A number
  // that does not fit its field is an Error and nothing is written.
  void put(int position, const Value& value);
  void put(std::string_view name, const Value& value);

  // Position.
  RecNo recNo() const { return recNo_; }
  RecNo lastRec();  // counts deleted records too
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool found() const { return found_; }
  bool deleted() const;
  void goTop();
  void goBottom();
  void goTo(RecNo record);
  // Skip(0) reads the current record again from the file.
  void skip(long count = 1);
  // Visits every visible record in the current order, the area standing on
  // each in turn; then the area stands where it stood, with its flags and its
  // record as they were, and no observer has heard of the walk. A changed
  // record is written first, so that the walk finds it in its place.
  void walk(const std::function<void()>& visit);
  // The records walk would visit, in its order, found without standing on
  // each: the order's record numbers from its index pages, the deletion flags
  // from the table read in large blocks; only a filter is tested record by
  // record. With `hideDeleted`, deleted records are left out even where they
  // are shown. The area stays as walk leaves it.
  std::vector<RecNo> visibleRecords(bool hideDeleted = false);
  // Stands on one record for the visit and then, as walk does, where it stood.
  void visitRecord(RecNo record, const std::function<void()>& visit);

  // Changes.
  // A blank record, current and locked; refused like a lock while another
  // station appends (false, network-error indicator). `markedDeleted` writes
  // it deleted in the same step, for a record that is not to count until it
  // is filled in and recalled.
  [[nodiscard]] bool appendBlank(bool markedDeleted = false);
  void deleteRecord();
  void recall();
  // Writes the current record and hands everything to the disk.
  void commit();
  // Both need an exclusive open; open index files are rebuilt.
  void pack();
  // Removes, with the deleted records, those that meet the condition, in the
  // same one pass; the condition sees each record as the current one.
  void pack(const Condition& remove);
  void zap();

  // Locks: one attempt each, no waiting. A lock held here is granted again.
  // The end position and record numbers past the end are no records: granted,
  // nothing is locked.
  [[nodiscard]] bool lock();
  [[nodiscard]] bool lock(RecNo record);
  void unlock(RecNo record);
  void unlockAll();
  [[nodiscard]] bool lockFile();
  bool fileLocked() const { return fileLocked_; }
  bool isLocked(RecNo record) const;
  const std::vector<RecNo>& lockedRecords() const { return locks_; }

  // Filter: records that fail it are passed over by every navigation. It stays
  // until cleared, replaced or the table is closed.
  void setFilter(Condition condition, std::string text = {});
  void setFilter(std::string_view expressionText);
  void clearFilter();
  const Condition& filter() const { return filter_; }
  const std::string& filterText() const { return filterText_; }

  // Locate: the first visible record from the top (in the current order) that
  // meets the condition; found() tells, eof when there is none.
  bool locate(Condition condition);
  bool continueLocate();

  // Orders: index files, one key expression each.
  // Adds an index file to the order list; the first one added controls. A file
  // that a writer cut off left half changed is built anew from its key (told
  // through setIndexRebuilt); other stations that have it open take up the
  // new file.
  void openIndex(std::string_view name);
  void clearIndexes();
  // Builds an index file from a key expression, replacing the file, and makes
  // it the only and controlling order.
  void createIndex(std::string_view name, std::string_view keyExpression);
  void reindex();
  int indexCount() const;
  // 0: natural record order.
  int order() const { return order_; }
  void setOrder(int position);
  std::string indexKey(int position = 0) const;  // 0: the controlling one
  const std::filesystem::path& indexPath(int position) const;
  // Seek in the controlling order: a shorter text finds the first key that
  // begins with it. Not found: eof, or with soft seek the next greater key.
  bool seek(const Value& key);
  bool seek(const Value& key, bool soft);
  // The key of the current record in the controlling order.
  std::string currentKey() const;

  // The table behind the area, for the table files operations.
  Storage& storage() const;

  // The observers in this process of its moves and writes.
  Notices& notices() { return notices_; }

 private:
  friend class Order;
  friend class Journal;
  friend class Settlement;
  // Where the area stands, its flags and its record, put back at the end of a scope.
  class Standing {
   public:
    explicit Standing(WorkArea& area);
    ~Standing();
    Standing(const Standing&) = delete;
    Standing& operator=(const Standing&) = delete;

   private:
    WorkArea& area_;
    std::string record_;
    RecNo recNo_;
    bool eof_, bof_, found_;
  };
  void requireOpen() const;
  void flush();
  void load(RecNo record);
  // The current record from an image the caller read, for a pass over the table.
  void standOn(RecNo record, const char* image);
  void change(std::size_t offset, std::string_view bytes);
  void setEof();
  bool visible();
  void settle(RecNo start, int direction);
  // Skips without a notice.
  void step(long count);
  RecNo firstInOrder();
  RecNo lastInOrder();
  RecNo stepInOrder(int direction);
  void writable(const char* operation);
  void releaseAll();
  // For the journal of a store: the opening moved into another area, which
  // takes it as it stands; a record given its image again through the
  // normal write; a change not written yet dropped; the current record read
  // anew; everything written, its files joining those handed to the disk
  // together; the index files the store held marked as changing let go.
  void refuseInStore(const char* operation) const;
  void forget();
  void moveOpeningTo(WorkArea& to);
  void restoreRecord(RecNo record, std::string_view image);
  // The records from `first` to the end leave the table, their keys first;
  // only while the opening holds the table alone.
  void cutEnd(RecNo first);
  void dropChange();
  void readAgain();
  void handToDisk(os::SyncGroup& toDisk);
  void endStoreChanges();
  void lockTaken();
  struct KeyChange {
    Order* order;
    std::string before;
    std::string after;
  };
  std::vector<KeyChange> keyChanges();
  std::vector<Order*> allOrders() const;
  std::unique_ptr<Order> openOrder(const std::filesystem::path& path);

  int number_;
  std::string alias_;
  std::unique_ptr<Storage> storage_;
  std::uint64_t openingId_ = 0;
  std::vector<std::unique_ptr<Order>> orders_;
  int order_ = 0;
  std::string record_;
  std::string original_;  // the record as read, while it is changed, for its old index keys
  RecNo recNo_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  bool found_ = false;
  bool dirty_ = false;
  bool fileLocked_ = false;
  std::vector<RecNo> locks_;
  Condition filter_;
  std::string filterText_;
  Condition locateCondition_;
  Notices notices_;
};

}  // namespace rt::db
