#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/record_image.h"
#include "rt/db/workarea.h"

namespace exchange {

// The three images of one recorded change, in the order a triple stores them.
struct Triple {
  RecordImage before;
  RecordImage after;
  RecordImage difference;
};

// A "2" at any position: received from the office side somewhere, which
// no writer merges into.
bool receivedAnywhere(std::string_view flag);
// "0" at the own position and "2" nowhere: recorded here and not carried on,
// which is what the change recorder merges into.
bool recordedHere(std::string_view flag);
// Neither "1" at the own position nor "2" anywhere: what the editors merge into.
bool notCarriedOn(std::string_view flag);

enum class Search { FromTop, FromEnd };

// The first record of the first whole triple of the tracking table in `table`,
// not marked deleted, that `test` accepts, in record order from the top or
// back from the end; `test` reads the area positioned on that record.
std::optional<rt::db::RecNo> findTriple(rt::db::WorkArea& table,
                                        const std::function<bool(const rt::db::WorkArea&)>& test,
                                        Search search = Search::FromTop);

// A tracking table ("tbest", "tvbest", "tvv", "tauftr", "tvers") held for
// exclusive use in work area 11 while a writer writes its triples, so that the
// workstations sharing the data directory write one after another: the open
// retries and asks "Weitermachen?" while another one holds it. Released by
// close(), which then tells the user what could not be written, or silently
// at the end of the object.
class TrackingTable {
 public:
  explicit TrackingTable(std::string_view name);
  ~TrackingTable();
  TrackingTable(const TrackingTable&) = delete;
  TrackingTable& operator=(const TrackingTable&) = delete;

  rt::db::WorkArea& area() const;
  // Deleted records included.
  rt::db::RecNo records() const;
  // The values of a new blank record: the before image of a record that did
  // not exist before.
  RecordImage blankImage() const;

  // findTriple in this table.
  std::optional<rt::db::RecNo> find(const std::function<bool(const rt::db::WorkArea&)>& test,
                                    Search search = Search::FromTop) const;

  // Each record is stamped with "0" at the own position.
  void append(const Triple& triple);
  void rewrite(rt::db::RecNo first, const Triple& triple);
  // Records 2 and 3 of the triple at `first`; its before image stays as
  // stored, stamps included.
  void update(rt::db::RecNo first, const RecordImage& after, const RecordImage& difference);
  // A later change of the record merged into the triple at `first`: it keeps
  // the state before its first change and takes the triple's after image; its
  // difference is worked out over both and keeps every field this change made,
  // so that no change recorded there drops out of it.
  // `table` is SatzDiff's table text.
  void merge(rt::db::RecNo first, const Triple& triple, std::string_view table);

  // Appends the triple to the table's change log TTFL\F..., making the folder
  // and the log when missing. A log that cannot be written stops nothing.
  void log(const Triple& triple);

  // A message for the user, shown once the table is released, so that no
  // other workstation waits for the user to read it.
  void report(std::string text);
  // Releases the table, then shows the messages: those reported and what
  // could not be written.
  void close();

 private:
  std::string name_;
  std::vector<std::string> messages_;
  bool open_ = true;
};

}  // namespace exchange
