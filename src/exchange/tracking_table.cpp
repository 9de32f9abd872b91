/*
 * Stores changes as triples, three records in a row for before image, after image and difference,
 * in a tracking table held in kTrackingArea. find gives the number of a triple's first record,
 * which rewrite, update and merge take to reach the other two at +1 and +2; append adds a new
 * triple at the end. log copies a triple into a change log of its own, and what goes wrong there
 * is collected and shown by close, so that a log failure does not undo the recording.
 */
#include "exchange/tracking_table.h"
#include <algorithm>

#include "exchange/messages.h"
#include "exchange/station.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace exchange {

namespace {

using namespace rt::literals;
using rt::db::RecNo;
using tables::kChangeLogArea;
using tables::kTrackingArea;

// Matches the fields signChangeLog fills, USERNAME, PCNAME and PCART; the two have to change
// together.
constexpr int kChangeLogNames = 3;

// tbest keeps its log in TTFL\FBEST, tvv in TTFL\FVV and so on.
std::string changeLogName(std::string_view tracking) { return "TTFL\\F" + rt::upper(tracking.substr(1)); }

// The tracking table must be open already, because a new log takes its layout from that table's
// structure.
void openChangeLog(const std::string& name) {
  const std::string directory = tables::dataDirectory();
  const std::string path = directory + name;
  if (!rt::os::makeDirectory(directory + "TTFL"))
    throw rt::Error(rt::Error::Kind::File, "MD", "Ordner nicht angelegt", directory + "TTFL");
  if (!rt::os::fileExists(path + ".dbf"))
    rt::db::createTable(path, tables::changeLogLayout(rt::db::area(kTrackingArea).structure()));
  // Only a writer that holds the tracking table opens its log: nobody else holds it.
  rt::db::OpenOptions options;
  options.exclusive = true;
  if (!rt::db::area(kChangeLogArea).use(path, options))
    throw rt::Error(rt::Error::Kind::File, "USE", "von einem anderen Arbeitsplatz belegt", path);
}

}  // namespace

// The test sees the table standing on a triple's first record, and only that record's deletion
// mark is looked at. On a hit the table stays on the returned record.
std::optional<RecNo> findTriple(rt::db::WorkArea& table, const std::function<bool(const rt::db::WorkArea&)>& test,
                                Search search) {
  const RecNo triples = table.lastRec() / 3;
  for (RecNo k = 0; k < triples; ++k) {
    // The division drops an incomplete triple at the end: 7 records make 2 triples, beginning at 1
    // and 4. From the top they are tried as 1, 4, otherwise as 4, 1.
    const RecNo first = 3 * (search == Search::FromTop ? k : triples - 1 - k) + 1;
    table.goTo(first);
    if (!table.deleted() && test(table)) return first;
  }
  return std::nullopt;
}

bool receivedAnywhere(std::string_view flag) { return flag.find('2') != std::string_view::npos; }

// For position 1, "0000" passes and "0020" does not, since a '2' at any position rules the triple
// out.
bool recordedHere(std::string_view flag) { return ownFlag(flag) == '0' && !receivedAnywhere(flag); }

// Wider than recordedHere: a blank or any other character at the own position passes too, as long
// as it is not '1'.
bool notCarriedOn(std::string_view flag) { return ownFlag(flag) != '1' && !receivedAnywhere(flag); }

TrackingTable::TrackingTable(std::string_view name) : name_(name) {
  rt::db::select(kTrackingArea);
  tables::DBaufmachen(name, "", "E");
}

// Reached with the table still open when close was not called, as after an error. The table is
// then released without showing the collected messages.
TrackingTable::~TrackingTable() {
  if (!open_) return;
  try {
    area().close();
  } catch (const rt::Error&) {
  }
}

rt::db::WorkArea& TrackingTable::area() const { return rt::db::area(kTrackingArea); }

RecNo TrackingTable::records() const { return area().lastRec(); }

// Reading one past the last record gives the empty values of every field.
RecordImage TrackingTable::blankImage() const { return SatzGet(kTrackingArea, records() + 1); }

std::optional<RecNo> TrackingTable::find(const std::function<bool(const rt::db::WorkArea&)>& test,
                                         Search search) const {
  return findTriple(area(), test, search);
}

void TrackingTable::append(const Triple& triple) {
  // Satzappend takes no area and works on the selected one.
  rt::db::SelectScope selected(kTrackingArea);
  for (const RecordImage* image : {&triple.before, &triple.after, &triple.difference}) {
    tables::Satzappend();
    SatzPut(kTrackingArea, area().recNo(), *image, '0');
  }
}

// Replaces the before image as well, which update and merge leave alone.
void TrackingTable::rewrite(RecNo first, const Triple& triple) {
  SatzPut(kTrackingArea, first, triple.before, '0');
  update(first, triple.after, triple.difference);
}

void TrackingTable::update(RecNo first, const RecordImage& after, const RecordImage& difference) {
  SatzPut(kTrackingArea, first + 1, after, '0');
  SatzPut(kTrackingArea, first + 2, difference, '0');
}

// Joins a later save to a pending triple: the stored before image stays, the after image is
// replaced and the difference is taken between these two, so that it spans both saves.
void TrackingTable::merge(RecNo first, const Triple& triple, std::string_view table) {
  rt::db::SelectScope tracking(kTrackingArea);
  RecordImage stored = SatzGet(kTrackingArea, first);
  Difference merged = SatzDiff(kTrackingArea, stored, triple.after, table, 4);
  // What this save changed goes out even where the pending before image
  // holds it already: another station saved in between and took this
  // station's write, not yet recorded, into the image it recorded against.
  const std::size_t shared = std::min(merged.image.size(), triple.difference.size());
  for (std::size_t i = 0; i < shared; ++i)
    if (!triple.difference[i].isNil()) merged.image[i] = triple.difference[i];
  update(first, triple.after, merged.image);
}

// To be called once the triple is in the tracking table, as the message tells the user that the
// change is recorded. An rt::Error does not leave this method.
void TrackingTable::log(const Triple& triple) {
  const std::string name = changeLogName(name_);
  rt::db::WorkArea& changeLog = rt::db::area(kChangeLogArea);
  try {
    openChangeLog(name);
    for (const RecordImage* image : {&triple.before, &triple.after, &triple.difference}) {
      if (!changeLog.appendBlank())
        throw rt::Error(rt::Error::Kind::File, "APPEND", std::string("Satz nicht angefügt"_cp850), name);
      SatzPut(kChangeLogArea, changeLog.recNo(), *image, '0', kChangeLogNames);
      signChangeLog(changeLog);
    }
    // Closed inside the try, so that a failure while closing is reported like a failed write.
    changeLog.close();
  } catch (const rt::Error& error) {
    // The log may still be open after the failure; a second error must not displace the first,
    // which the message describes.
    try {
      changeLog.close();
    } catch (const rt::Error&) {
    }
    report(std::string("Das Änderungsprotokoll "_cp850) + name + ".dbf konnte nicht geschrieben werden (" +
           error.description() + std::string("). Die Änderung ist trotzdem erfasst."_cp850));
  }
}

void TrackingTable::report(std::string text) { messages_.push_back(std::move(text)); }

void TrackingTable::close() {
  // Closed before the messages are shown, so the table is not held meanwhile. If closing throws,
  // open_ stays true and the destructor tries again.
  area().close();
  open_ = false;
  for (const std::string& message : messages_) warn(message);
}

}  // namespace exchange
