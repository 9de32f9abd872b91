#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/error.h"
#include "rt/db/expression.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/internal/storage.h"

namespace rt::db {

class WorkArea;

// An index file opened on a work area: the order of its keys, the key
// expression evaluated on the area's current record, a cursor.
class Order {
 public:
  // An Error naming the file when it is missing or damaged.
  static std::unique_ptr<Order> open(WorkArea& area, const std::filesystem::path& path, bool exclusive);
  // Builds the file from every record of the table, replacing it.
  static std::unique_ptr<Order> create(WorkArea& area, const std::filesystem::path& path, std::string_view keyText,
                                       bool exclusive);

  const std::filesystem::path& path() const { return file_.path(); }
  const std::string& keyText() const { return file_.keyText(); }
  NtxFile& file() { return file_; }
  // The area it serves, when its opening moves to another.
  void serve(WorkArea& area) { area_ = &area; }

  // The key of the area's current record, as the index keeps it.
  std::string evaluateKey();
  // A seek value turned into key bytes (text as it is, numbers and dates as stored).
  std::string seekKey(const Value& value) const;

  // The mark of a change that must land whole goes on (IndexChange).
  void beginChange();

  // The cursor; 0 when there is no such record.
  RecNo first();
  RecNo last();
  RecNo next();
  RecNo previous();
  // Puts the cursor on this record, the area's current one.
  void position(RecNo record);
  // The cursor onto the first key not below `key` (compared over its length);
  // 0 past the last key.
  RecNo seek(std::string_view key);
  // Every record the index holds, in its order; the cursor stays.
  std::vector<RecNo> records();
  // The key under the cursor.
  const std::string& cursorKey() const;

  void insert(const std::string& key, RecNo record);
  void remove(const std::string& key, RecNo record);
  // Builds the file anew from the table.
  void rebuild();

 private:
  Order(WorkArea& area, NtxFile file, std::unique_ptr<Expression> key);
  // The step, once more after a file that a writer cut off half way was
  // built anew, or another station did so.
  template <class Step>
  auto mended(const Step& step) -> decltype(step());
  bool mendInterrupted(const Error& failure);

  WorkArea* area_;
  NtxFile file_;
  std::unique_ptr<Expression> key_;
};

// Tell the observers set by setIndexRebuilt and setIndexRebuilding.
void tellIndexRebuilt(const std::filesystem::path& index);
void tellIndexRebuilding(const std::filesystem::path& index, bool done);

}  // namespace rt::db
