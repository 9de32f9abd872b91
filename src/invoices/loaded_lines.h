#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/record_lock.h"
#include "tables/held_lines.h"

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

  // Holds the lines of case `cAuf` that `wanted` takes, each read anew under
  // its lock (tables::HeldLines::holdAll). While another workstation holds
  // one, `busy` is asked over `owner`, after the line, the station and what
  // it does there, and the lock tried again; false when the user gives up
  // with Esc.
  [[nodiscard]] bool hold(std::string_view cAuf, const tables::HeldLines::Wanted& wanted, QWidget* owner);
  // Holds one line more, asked about as above; Gone when it is no longer one.
  [[nodiscard]] tables::HeldLines::Taken holdAlso(rt::db::RecNo record, double caseNumber,
                                                  const tables::HeldLines::Wanted& wanted, QWidget* owner);
  bool holds(rt::db::RecNo record) const { return held_.holds(record); }
  // The current record of work area 3 is one of the lines.
  void add();
  // The records in ascending order.
  const std::vector<rt::db::RecNo>& records();
  // Gives back the lock taken on a record while loading, if there is one.
  void release(rt::db::RecNo record) { held_.release(record); }

 private:
  tables::HeldLines::Again asking(QWidget* owner) const;

  std::string busy_;
  std::vector<rt::db::RecNo> records_;
  tables::HeldLines held_;
};

}  // namespace invoices
