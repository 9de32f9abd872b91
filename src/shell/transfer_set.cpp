#include "shell/transfer_set.h"

#include <algorithm>

#include "rt/console/console.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "tables/opener.h"

namespace shell {

namespace {

constexpr std::string_view kLockFile = "qz.lck";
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
