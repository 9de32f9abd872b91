#include "shell/transfer_set.h"

#include <algorithm>

#include "rt/console/console.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace shell {

namespace {

constexpr std::string_view kLockFile = "qz.lck";
constexpr std::string_view kOutgoing = "C:\\QIRA\\QZ_AUS\\";
// Where a table's unsent records are gathered before they join the outgoing set.
constexpr std::string_view kTaken = "C:\\QIRA\\QZ_AUS\\NEU\\";
constexpr char kSent = '1';
constexpr char kPendingMark = 'V';

std::string stem(const std::string& file) { return file.substr(0, file.find('.')); }

// Where a new target is made before it takes the target's place: beside it,
// so that the rename stays on one drive.
std::string scratchName(const std::string& file) { return stem(file) + "_n" + file.substr(file.find('.')); }

// The memo file of a table of the set; "" for a table without one.
std::string memoOf(const std::string& table) {
  const std::string memo = stem(table) + ".dbt";
  const std::vector<std::string>& files = transferFiles();
  return std::find(files.begin(), files.end(), memo) != files.end() ? memo : std::string();
}

// Gives the file `from` the name `to` in one step, replacing a file there.
bool replaceBy(const std::string& from, const std::string& to) {
  try {
    rt::os::File::open(rt::os::hostPath(from), rt::os::File::Access::Read).rename(rt::os::hostPath(to));
    return true;
  } catch (const rt::Error&) {
    static_cast<void>(rt::os::eraseFile(from));
    return false;
  }
}

bool copyOver(const std::string& source, const std::string& folder, const std::string& file) {
  const std::string scratch = folder + scratchName(file);
  return rt::os::copyFile(source, scratch) && replaceBy(scratch, folder + file);
}

// The target table and its memo file copied aside, the source's records
// appended to the copy, the copy put in place: memo file first, whose old
// texts stay where the table's records find them.
bool appendTo(const std::string& from, const std::string& to, const std::string& table, const std::string& memo) {
  rt::db::SelectScope held(rt::db::freeArea());
  tables::DBaufmachen(to + table, "", "E");
  const std::string scratch = to + scratchName(table);
  bool done =
      rt::os::copyFile(to + table, scratch) && (memo.empty() || rt::os::copyFile(to + memo, to + scratchName(memo)));
  if (done) {
    rt::db::WorkArea& copy = rt::db::area(rt::db::freeArea());
    try {
      done = copy.use(scratch, {.exclusive = true});
      if (done) rt::db::appendFrom(copy, from + table);
    } catch (const rt::Error&) {
      done = false;
    }
    copy.close();
  }
  done = done && (memo.empty() || replaceBy(to + scratchName(memo), to + memo)) && replaceBy(scratch, to + table);
  static_cast<void>(rt::os::eraseFile(scratch));
  if (!memo.empty()) static_cast<void>(rt::os::eraseFile(to + scratchName(memo)));
  rt::db::current().close();
  return done;
}

// The station's place in TTFLAG, from 0, as its recorder writes it.
std::size_t ownIndex() {
  const int position = rt::expr::toInt(rt::expr::val(settingText(var::cSystem)).value);
  return position >= 1 ? static_cast<std::size_t>(position - 1) : std::string::npos;
}

bool sent(const rt::db::WorkArea& table) {
  const std::string flag = table.get("TTFLAG").text();
  const std::size_t own = ownIndex();
  return own < flag.size() && flag[own] == kSent;
}

// The records of the table in `table` not yet sent, in record order, seen as
// a copy of the table sees them.
std::vector<rt::db::RecNo> unsentIn(rt::db::WorkArea& table) {
  std::vector<rt::db::RecNo> records;
  for (table.goTop(); !table.eof(); table.skip())
    if (!sent(table)) records.push_back(table.recNo());
  return records;
}

rt::db::RecNo recordsOf(const std::string& table) {
  if (!rt::os::fileExists(table)) return 0;
  rt::db::SelectScope scope(rt::db::freeArea());
  tables::DBaufmachen(table, "", "S");
  const rt::db::RecNo records = rt::db::current().lastRec();
  rt::db::current().close();
  return records;
}

// The unsent records of the tracking table at `position` of `from` join the
// outgoing set and are marked sent, while the table is held.
bool takeUnsent(std::string_view from, std::size_t position) {
  const std::string& file = transferFiles()[position];
  rt::db::SelectScope held(rt::db::freeArea());
  // Under an alias of its own, since the outgoing table bears its name.
  tables::DBaufmachen(std::string(from) + file, "", "E", "TTSEND");
  rt::db::WorkArea& table = rt::db::current();
  const std::vector<rt::db::RecNo> unsent = unsentIn(table);
  const std::string outgoing = std::string(kOutgoing) + file;
  if (!rt::os::fileExists(outgoing)) rt::db::createTable(outgoing, table.structure());
  if (unsent.empty()) {
    table.close();
    return true;
  }
  std::vector<bool> taken(table.lastRec() + 1, false);
  for (rt::db::RecNo record : unsent) taken[record] = true;
  const std::string gathered = std::string(kTaken) + file;
  bool added = rt::os::makeDirectory(kTaken);
  if (added) {
    rt::db::copyTo(table, gathered, {.condition = [&taken] { return taken[rt::db::current().recNo()]; }});
    added = addTransferFile(kTaken, kOutgoing, position);
  }
  static_cast<void>(rt::os::eraseFiles(std::string(kTaken) + "*.*"));
  if (added) {
    for (rt::db::RecNo record : unsent) {
      table.goTo(record);
      std::string flag = rt::padRight(table.get("TTFLAG").text(), ownIndex() + 1);
      flag[ownIndex()] = kSent;
      table.put("TTFLAG", flag);
    }
  }
  table.close();
  return added;
}

}  // namespace

const std::vector<std::string>& transferFiles() {
  static const std::vector<std::string> files = {"tbest.dbf",  "tvv.dbf",   "tauftr.dbf", "tvers.dbf",
                                                 "tvbest.dbf", "tbest.dbt", "tvbest.dbt"};
  return files;
}

bool AllFilesExist(const std::vector<std::string>& files, std::string_view directory) {
  for (const std::string& file : files)
    if (!rt::os::fileExists(std::string(directory) + file)) return false;
  return true;
}

bool addTransferFile(std::string_view from, std::string_view to, std::size_t position) {
  const std::string source(from);
  const std::string target(to);
  const std::string& file = transferFiles().at(position);
  if (position >= kTrackingTables) return rt::os::fileExists(target + file) || copyOver(source + file, target, file);
  const std::string memo = memoOf(file);
  if (rt::os::fileExists(target + file)) return appendTo(source, target, file, memo);
  return (memo.empty() || copyOver(source + memo, target, memo)) && copyOver(source + file, target, file);
}

bool addTransferSet(std::string_view from, std::string_view to) {
  const std::vector<std::string>& files = transferFiles();
  std::vector<std::string> copied;
  bool whole = true;
  for (std::size_t i = 0; i < files.size(); ++i) {
    rt::console::console().write(7 + static_cast<int>(i), 10, files[i]);
    const std::string target = std::string(to) + files[i];
    const bool present = rt::os::fileExists(target);
    if (!addTransferFile(from, to, i))
      whole = false;
    else if (!present)
      copied.push_back(target);
  }
  if (whole) return true;
  // A copy another station holds by now stays; the set is incomplete either way.
  for (const std::string& file : copied) static_cast<void>(rt::os::eraseFile(file));
  return false;
}

std::size_t unsentRecords(std::string_view from) {
  std::size_t most = 0;
  for (std::size_t i = 0; i < kTrackingTables; ++i) {
    std::size_t records = recordsOf(std::string(kOutgoing) + transferFiles()[i]);
    rt::db::SelectScope scope(rt::db::freeArea());
    tables::DBaufmachen(std::string(from) + transferFiles()[i], "", "S");
    records += unsentIn(rt::db::current()).size();
    rt::db::current().close();
    most = std::max(most, records);
  }
  return most;
}

bool sendUnsent(std::string_view from, std::string_view to) {
  if (ownIndex() == std::string::npos || !rt::os::makeDirectory(kOutgoing)) return false;
  for (std::size_t i = 0; i < kTrackingTables; ++i)
    if (!takeUnsent(from, i)) return false;
  bool waiting = false;
  for (std::size_t i = 0; i < kTrackingTables; ++i)
    waiting = waiting || recordsOf(std::string(kOutgoing) + transferFiles()[i]) > 0;
  if (waiting && !addTransferSet(kOutgoing, to)) return false;
  static_cast<void>(rt::os::eraseFiles(std::string(kOutgoing) + "*.*"));
  return true;
}

PickUpLock::PickUpLock(std::string_view pickUpDirectory) {
  const std::string name = std::string(pickUpDirectory) + std::string(kLockFile);
  try {
    // Made once; opened, so that a mark in it stays.
    file_ = rt::os::fileExists(name) ? rt::os::File::open(rt::os::hostPath(name), rt::os::File::Access::ReadWrite)
                                     : rt::os::File::create(rt::os::hostPath(name));
    held_ = file_.tryLock(0, 1);
  } catch (const rt::Error&) {
    held_ = false;
  }
}

bool PickUpLock::deliveryPending() const {
  char mark = ' ';
  return file_.isOpen() && file_.readAt(0, &mark, 1) == 1 && mark == kPendingMark;
}

void PickUpLock::markDelivery(bool pending) {
  if (pending)
    file_.writeAt(0, &kPendingMark, 1);
  else
    file_.truncate(0);
  file_.flush();
}

}  // namespace shell
