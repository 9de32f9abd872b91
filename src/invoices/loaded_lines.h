#pragma once

#include <map>
#include <string>
#include <vector>

#include "rt/db/record_lock.h"

class QWidget;

namespace invoices {

// The order lines an editor copied from work area 3: their records, which
// the write-back reuses in ascending order, and the locks taken on them while
// loading. A lock goes when its line is written; those still held go with
// the object, whichever way the editor ends.
class LoadedLines {
 public:
  // `busy`: the question while another workstation holds a line.
  explicit LoadedLines(std::string busy);
  ~LoadedLines();
  LoadedLines(const LoadedLines&) = delete;
  LoadedLines& operator=(const LoadedLines&) = delete;

  // Locks the current record of work area 3. While another workstation holds
  // it, `busy` is asked over `owner`, after the line, the station and what it
  // does there, and the lock tried again; false when the user gives up with Esc.
  [[nodiscard]] bool lock(QWidget* owner);
  // The current record of work area 3 is one of the lines.
  void add();
  // The records in ascending order.
  const std::vector<rt::db::RecNo>& records();
  // Gives back the lock taken on a record while loading, if there is one.
  void release(rt::db::RecNo record);

 private:
  std::string busy_;
  std::vector<rt::db::RecNo> records_;
  std::map<rt::db::RecNo, rt::db::RecordLock> locks_;
};

}  // namespace invoices
