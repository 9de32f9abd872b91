#include "shell/transfer_set.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>

#include "rt/console/console.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
#include "rt/os/file.h"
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

constexpr std::string_view kWhole = "ganz";
// How often, half a second apart, a station tries its transfer directory
// while another station of the site sends into it.
constexpr int kFolderAttempts = 10;

std::string stem(const std::string& file) { return file.substr(0, file.find('.')); }

// Where a new target is made before it takes the target's place: beside it,
// so that the rename stays on one drive. `tag` tells apart the scratch files
// of runs that may meet in one folder.
std::string scratchName(const std::string& file, std::string_view tag = "n") {
  return stem(file) + "_" + std::string(tag) + file.substr(file.find('.'));
}

// A tag of its own for each upload, so that a station never takes another's
// scratch file in the transfer directory, which every station of a site
// shares, for its own.
std::string newTag() {
  constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string tag;
  for (int i = 0; i < 6; ++i) tag += letters[random() % letters.size()];
  return tag;
}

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
    return false;
  }
}

void removeFile(const std::string& file) {
  try {
    rt::os::removeFile(rt::os::hostPath(file));
  } catch (const rt::Error&) {
  }
}

// A note in a folder of this station that a step across two files is under
// way, written before the step's scratch files are begun and again once the
// new target is whole beside the old one; it stays when the target is in
// place, so that a run broken off before the step's second half finishes it
// at the next start. It names the step's scratch files by their tag.
struct Note {
  std::string path;  // none: no note is kept
  std::string tag;
  std::string text;

  // A step without a note needs no tag: it runs where no other station does.
  std::string scratchTag() const { return path.empty() ? std::string("n") : tag; }
};

// A note as the next start reads it.
struct NoteRead {
  std::string tag;
  bool whole = false;
  std::string text;
};

// Written beside and renamed, so that a note is there whole or not at all.
void writeNote(const Note& note, bool whole) {
  const std::string text = note.tag + "\n" + std::string(whole ? kWhole : "") + "\n" + note.text;
  const std::string scratch = scratchName(note.path);
  rt::os::File file = rt::os::File::create(rt::os::hostPath(scratch));
  file.writeAt(0, text.data(), text.size());
  file.flush();
  file.rename(rt::os::hostPath(note.path));
}

std::optional<NoteRead> readNote(const std::string& path) {
  if (!rt::os::fileExists(path)) return std::nullopt;
  try {
    const rt::os::File file = rt::os::File::open(rt::os::hostPath(path), rt::os::File::Access::Read);
    std::string text(file.size(), ' ');
    text.resize(file.readAt(0, text.data(), text.size()));
    std::istringstream lines(text);
    NoteRead note;
    std::string whole;
    std::getline(lines, note.tag);
    std::getline(lines, whole);
    note.whole = whole == kWhole;
    std::getline(lines, note.text, '\0');
    return note;
  } catch (const rt::Error&) {
    return std::nullopt;
  }
}

rt::db::RecNo recordsOf(const std::string& table) {
  if (!rt::os::fileExists(table)) return 0;
  rt::db::SelectScope scope(rt::db::freeArea());
  tables::DBaufmachen(table, "", "S");
  const rt::db::RecNo records = rt::db::current().lastRec();
  rt::db::current().close();
  return records;
}

void dropScratch(const std::string& folder, std::size_t position, std::string_view tag) {
  const std::string& table = transferFiles()[position];
  removeFile(folder + scratchName(table, tag));
  if (!memoOf(table).empty()) removeFile(folder + scratchName(memoOf(table), tag));
}

// Where a note left by a broken-off run says the table of `position` stands:
// in place when the note's scratch table was whole and has gone since, which
// only its own run's rename does.
bool placedBefore(const std::string& folder, std::size_t position, const NoteRead& note) {
  return note.whole && !rt::os::fileExists(folder + scratchName(transferFiles()[position], note.tag));
}

// Takes back a step that did not finish: the note first says the scratch
// files are not whole, so that a run cut off meanwhile never takes their
// going for the target in place; a note that cannot say so stays with them,
// for the next start.
void dropStep(const std::string& folder, std::size_t position, const Note& note) {
  if (!note.path.empty()) {
    try {
      writeNote(note, false);
    } catch (const rt::Error&) {
      return;
    }
  }
  dropScratch(folder, position, note.scratchTag());
  if (!note.path.empty()) removeFile(note.path);
}

// The files of `position` in `to` replaced by new ones made beside them. A
// table is appended to the target's copy, or its source copied where there is
// no target, its memo file with it, so that its records never point into a
// memo file left there from another set; the memo file goes first, whose old
// texts stay where the target's records find them. `note` is written before
// the scratch files are begun and again just before the first replacement;
// the target is held meanwhile. The source's records count on `progress`,
// when one is given.
bool addTable(const std::string& from, const std::string& to, std::size_t position, const Note& note,
              rt::console::Progress* progress = nullptr) {
  const std::string& table = transferFiles()[position];
  const std::string memo = memoOf(table);
  const std::vector<std::string> names = memo.empty() ? std::vector<std::string>{table} : std::vector{memo, table};
  const std::string tag = note.scratchTag();
  const bool appending = rt::os::fileExists(to + table);
  rt::db::SelectScope held(rt::db::freeArea());
  bool done = true;
  int copyArea = 0;
  try {
    if (appending) tables::DBaufmachen(to + table, "", "E");
    if (!note.path.empty()) writeNote(note, false);
    for (const std::string& name : names)
      done = done && rt::os::copyFile((appending ? to : from) + name, to + scratchName(name, tag));
    if (done && appending) {
      copyArea = rt::db::freeArea();
      done = rt::db::area(copyArea).use(to + scratchName(table, tag), {.exclusive = true});
      rt::db::Scope counted;
      if (progress != nullptr)
        counted.condition = [progress] {
          progress->step();
          return true;
        };
      if (done) rt::db::appendFrom(rt::db::area(copyArea), from + table, counted);
      rt::db::area(copyArea).close();
    }
    if (done && !note.path.empty()) writeNote(note, true);
  } catch (const rt::Error&) {
    if (copyArea != 0) rt::db::area(copyArea).close();
    done = false;
  }
  if (done && !appending && progress != nullptr) progress->add(recordsOf(from + table));
  for (const std::string& name : names) done = done && replaceBy(to + scratchName(name, tag), to + name);
  rt::db::current().close();
  if (!done) dropStep(to, position, note);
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
// a copy of the table sees them; each looked at counts on `progress`, when
// one is given.
std::vector<rt::db::RecNo> unsentIn(rt::db::WorkArea& table, rt::console::Progress* progress = nullptr) {
  std::vector<rt::db::RecNo> records;
  for (table.goTop(); !table.eof(); table.skip()) {
    if (progress != nullptr) progress->step();
    if (!sent(table)) records.push_back(table.recNo());
  }
  return records;
}

// The notes of the upload, in the outgoing folder: the station's records
// listed in "<table>.neu" have joined the outgoing set; the outgoing table
// of "<table>.weg" has reached the folder the note names.
std::string takenNote(std::size_t position) {
  return std::string(kOutgoing) + stem(transferFiles()[position]) + ".neu";
}
std::string sentNote(std::size_t position) { return std::string(kOutgoing) + stem(transferFiles()[position]) + ".weg"; }

std::string listed(const std::vector<rt::db::RecNo>& records) {
  std::string text;
  for (rt::db::RecNo record : records) text += std::to_string(record) + " ";
  return text;
}

// Opens the station's tracking table at `position`, held, under an alias of
// its own, since the outgoing table bears its name.
rt::db::WorkArea& openStation(std::string_view from, std::size_t position) {
  tables::DBaufmachen(std::string(from) + transferFiles()[position], "", "E", "TTSEND");
  return rt::db::current();
}

void markSent(rt::db::WorkArea& table, const std::vector<rt::db::RecNo>& records) {
  for (rt::db::RecNo record : records) {
    if (record > table.lastRec()) continue;
    table.goTo(record);
    std::string flag = rt::padRight(table.get("TTFLAG").text(), ownIndex() + 1);
    flag[ownIndex()] = kSent;
    table.put("TTFLAG", flag);
  }
}

// The empty outgoing table of `position`, made beside and put in place, so
// that a run cut off leaves no half-made table to stop every later start.
bool createOutgoing(std::size_t position, const rt::db::Structure& structure) {
  const std::string& file = transferFiles()[position];
  const std::string memo = memoOf(file);
  const std::string folder(kOutgoing);
  rt::db::createTable(folder + scratchName(file), structure);
  return (memo.empty() || replaceBy(folder + scratchName(memo), folder + memo)) &&
         replaceBy(folder + scratchName(file), folder + file);
}

// The unsent records of the tracking table at `position` of `from` join the
// outgoing set and are marked sent, while the table is held.
bool takeUnsent(std::string_view from, std::size_t position, rt::console::Progress& progress, const std::string& tag) {
  const std::string& file = transferFiles()[position];
  rt::db::SelectScope held(rt::db::freeArea());
  rt::db::WorkArea& table = openStation(from, position);
  const std::vector<rt::db::RecNo> unsent = unsentIn(table, &progress);
  if (!rt::os::fileExists(std::string(kOutgoing) + file) && !createOutgoing(position, table.structure())) {
    table.close();
    return false;
  }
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
    added = addTable(std::string(kTaken), std::string(kOutgoing), position, {takenNote(position), tag, listed(unsent)});
  }
  static_cast<void>(rt::os::eraseFiles(std::string(kTaken) + "*.*"));
  if (added) {
    markSent(table, unsent);
    table.commit();
    removeFile(takenNote(position));
  }
  table.close();
  return added;
}

// Finishes what an upload broken off left half done, table by table: records
// that joined the outgoing set are marked sent, an outgoing table that
// reached its folder leaves the set. The folder of a table whose fate is
// unknown, since that folder cannot be reached, when there is one.
std::optional<std::string> settle(std::string_view from) {
  for (std::size_t i = 0; i < kTrackingTables; ++i) {
    if (const std::optional<NoteRead> taken = readNote(takenNote(i))) {
      if (placedBefore(std::string(kOutgoing), i, *taken)) {
        std::vector<rt::db::RecNo> numbers;
        std::istringstream list(taken->text);
        for (rt::db::RecNo record = 0; list >> record;) numbers.push_back(record);
        rt::db::SelectScope held(rt::db::freeArea());
        rt::db::WorkArea& table = openStation(from, i);
        markSent(table, numbers);
        table.commit();
        table.close();
      }
      dropScratch(std::string(kOutgoing), i, taken->tag);
      removeFile(takenNote(i));
    }
    if (const std::optional<NoteRead> gone = readNote(sentNote(i))) {
      const std::string& folder = gone->text;
      if (!rt::os::directoryExists(folder)) return folder + transferFiles()[i];
      if (placedBefore(folder, i, *gone)) {
        removeFile(std::string(kOutgoing) + transferFiles()[i]);
        const std::string memo = memoOf(transferFiles()[i]);
        if (!memo.empty()) removeFile(std::string(kOutgoing) + memo);
      }
      dropScratch(folder, i, gone->tag);
      removeFile(sentNote(i));
    }
  }
  return std::nullopt;
}

// The outgoing set to `to`, table by table, each once: a table that went
// leaves the set at once, so that a failure at a later one sends only the
// rest at the next start.
std::optional<std::string> sendOutgoing(const std::string& to, const std::string& tag) {
  const std::vector<std::string>& files = transferFiles();
  FolderLock lock(to);
  for (int attempt = 1; attempt < kFolderAttempts && !lock.held(); ++attempt) {
    rt::wait(50);
    static_cast<void>(lock.retry());
  }
  if (!lock.held()) return to;
  rt::console::Progress progress(setRecords(kOutgoing), kTransferProgress);
  for (std::size_t i = 0; i < files.size(); ++i) {
    rt::console::console().write(7 + static_cast<int>(i), 10, files[i]);
    const std::string outgoing = std::string(kOutgoing) + files[i];
    if (!rt::os::fileExists(outgoing)) continue;
    if (i >= kTrackingTables) {
      if (!rt::os::fileExists(to + files[i]) && !addTransferFile(kOutgoing, to, i, &progress)) return to + files[i];
      continue;
    }
    if (rt::os::fileExists(to + files[i]) && recordsOf(outgoing) == 0) continue;
    if (!addTable(std::string(kOutgoing), to, i, {sentNote(i), tag, to}, &progress)) return to + files[i];
    removeFile(outgoing);
    if (!memoOf(files[i]).empty()) removeFile(std::string(kOutgoing) + memoOf(files[i]));
    removeFile(sentNote(i));
  }
  return std::nullopt;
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

std::uint64_t setRecords(std::string_view folder) {
  std::uint64_t records = 0;
  for (std::size_t i = 0; i < kTrackingTables; ++i) records += recordsOf(std::string(folder) + transferFiles()[i]);
  return records;
}

bool addTransferFile(std::string_view from, std::string_view to, std::size_t position,
                     rt::console::Progress* progress) {
  const std::string source(from);
  const std::string target(to);
  const std::string& file = transferFiles().at(position);
  if (position < kTrackingTables) return addTable(source, target, position, {}, progress);
  if (rt::os::fileExists(target + file)) return true;
  const std::string scratch = target + scratchName(file);
  if (rt::os::copyFile(source + file, scratch) && replaceBy(scratch, target + file)) return true;
  removeFile(scratch);
  return false;
}

bool addTransferSet(std::string_view from, std::string_view to) {
  const std::vector<std::string>& files = transferFiles();
  std::vector<std::string> copied;
  bool whole = true;
  rt::console::Progress progress(setRecords(from), kTransferProgress);
  for (std::size_t i = 0; i < files.size(); ++i) {
    rt::console::console().write(7 + static_cast<int>(i), 10, files[i]);
    const std::string target = std::string(to) + files[i];
    const bool present = rt::os::fileExists(target);
    if (!addTransferFile(from, to, i, &progress))
      whole = false;
    else if (!present)
      copied.push_back(target);
  }
  if (whole) return true;
  // A copy another station holds by now stays; the set is incomplete either way.
  for (const std::string& file : copied) static_cast<void>(rt::os::eraseFile(file));
  return false;
}

std::optional<Unreadable> unreadableFile(std::string_view folder) {
  for (std::size_t i = 0; i < kTrackingTables; ++i) {
    const std::string& table = transferFiles()[i];
    if (!rt::os::fileExists(std::string(folder) + table)) continue;
    rt::db::SelectScope scope(rt::db::freeArea());
    rt::db::WorkArea& area = rt::db::current();
    try {
      if (!area.use(std::string(folder) + table, {.alias = "TGELESEN"}))
        return Unreadable{table, std::string("von einem anderen Programm belegt")};
      rt::db::readWhole(area);
      area.close();
    } catch (const rt::Error& error) {
      area.close();
      const std::string memo = memoOf(table);
      const bool inMemo =
          !memo.empty() && rt::upper(std::filesystem::path(error.file()).filename().string()) == rt::upper(memo);
      return Unreadable{inMemo ? memo : table, error.description()};
    }
  }
  return std::nullopt;
}

std::optional<std::string> setAside(std::string_view folder) {
  const std::string base(folder.substr(0, folder.size() - 1));
  std::string aside;
  for (int n = 1; aside.empty() || rt::os::directoryExists(aside); ++n)
    aside = base + "_DEFEKT" + std::to_string(n) + "\\";
  if (!rt::os::makeDirectory(aside)) return std::nullopt;
  // The case table first: a folder without it holds no set to take up.
  bool moved = true;
  for (const std::string& file : transferFiles())
    if (rt::os::fileExists(std::string(folder) + file))
      moved = rt::os::renameFile(std::string(folder) + file, aside + file) != -1 && moved;
  return moved ? std::optional(aside) : std::nullopt;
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

std::optional<std::string> sendUnsent(std::string_view from, std::string_view to) {
  const std::string target(to);
  // Without its system number the station cannot mark what it sent.
  if (ownIndex() == std::string::npos) return std::string(kSettingsFile);
  if (!rt::os::makeDirectory(kOutgoing)) return std::string(kOutgoing);
  // Where it failed, as the clerk knows it: the table at work.
  std::string working = std::string(kOutgoing);
  const std::string tag = newTag();
  try {
    if (std::optional<std::string> unknown = settle(from)) return unknown;
    {
      rt::console::Progress progress(setRecords(from), kTransferProgress);
      for (std::size_t i = 0; i < kTrackingTables; ++i) {
        working = std::string(from) + transferFiles()[i];
        if (!takeUnsent(from, i, progress, tag)) return std::string(kOutgoing) + transferFiles()[i];
      }
    }
    working = target;
    bool waiting = false;
    for (std::size_t i = 0; i < kTrackingTables; ++i)
      waiting = waiting || recordsOf(std::string(kOutgoing) + transferFiles()[i]) > 0;
    if (waiting) {
      if (std::optional<std::string> failed = sendOutgoing(target, tag)) return failed;
    }
  } catch (const rt::Error&) {
    return working;
  }
  // Tables before their memo files: a table left without its memo file would not open.
  for (const std::string& file : transferFiles()) removeFile(std::string(kOutgoing) + file);
  static_cast<void>(rt::os::eraseFiles(std::string(kOutgoing) + "*.*"));
  return std::nullopt;
}

FolderLock::FolderLock(std::string_view directory) {
  const std::string name = std::string(directory) + std::string(kLockFile);
  try {
    // Never emptied: two starts that both find it missing must not wipe the
    // mark a delivery has written into it meanwhile.
    file_ = rt::os::File::openOrCreate(rt::os::hostPath(name));
    held_ = file_.tryLock(0, 1);
  } catch (const rt::Error&) {
    held_ = false;
  }
}

bool FolderLock::retry() {
  held_ = held_ || (file_.isOpen() && file_.tryLock(0, 1));
  return held_;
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
