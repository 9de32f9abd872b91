#include "rt/db/internal/held_records.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/this_process.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/storage.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"

namespace rt::db {

namespace {

// A list is lines, each a step: "S" the station, "A" what it does now, "L"
// a record held and "U" one let go, by number and table. Appended as the
// locks come and go, so that a lock costs one small write, never a sync: the
// list is a word to the clerk, not data.
constexpr std::string_view kListEnding = ".SPR";

// A table below the data directory by its name there, which every station
// finds through its own mapping of that directory; any other by its drive path.
std::string listedName(const std::filesystem::path& table) {
  const std::filesystem::path below = table.lexically_relative(journalPlace().directory);
  std::string name;
  if (!below.empty() && *below.begin() != "..")
    name = utf8ToCp850(below.generic_string());
  else
    name = os::drivePathOf(table).value_or(utf8ToCp850(table.generic_string()));
  std::replace(name.begin(), name.end(), '/', '\\');
  return upper(name);
}

std::string step(char kind, RecNo record, const std::string& table) {
  return kind + std::to_string(record) + '\t' + table + '\n';
}

// This process's list; a child forked with its parent's makes one of its own.
class HeldList {
 public:
  bool on = false;

  void activity(std::string activity) {
    activity_ = std::move(activity);
    if (file_ && owner_ == thisProcess()) write('A' + activity_ + '\n');
  }

  void held(const Storage& opening, RecNo record) {
    if (!on) return;
    fork();
    auto [entry, fresh] = held_.try_emplace(&opening);
    if (fresh) entry->second.table = listedName(opening.path());
    if (entry->second.records.insert(record).second) write(step('L', record, entry->second.table));
  }

  void released(const Storage& opening, RecNo first, RecNo count) {
    fork();
    auto entry = held_.find(&opening);
    if (entry == held_.end()) return;
    std::set<RecNo>& records = entry->second.records;
    std::string steps;
    for (auto record = records.lower_bound(first); record != records.end() && *record - first < count;) {
      steps += step('U', *record, entry->second.table);
      record = records.erase(record);
    }
    if (records.empty()) held_.erase(entry);
    if (held_.empty() && file_) return restart();
    if (!steps.empty()) write(steps);
  }

  void closed(const Storage& opening) { released(opening, 0, static_cast<RecNo>(-1)); }

  [[nodiscard]] std::filesystem::path path() const { return file_ && owner_ == thisProcess() ? file_->path() : ""; }

  // At the process's end: the tables still open close after it.
  void end() {
    on = false;
    held_.clear();
    if (!file_ || owner_ != thisProcess()) return;
    try {
      os::removeFile(file_->path());
    } catch (const Error&) {
    }
    file_.reset();
  }

 private:
  struct Held {
    std::string table;
    std::set<RecNo> records;
  };

  // Another process's openings, as its fork found them: none of them here.
  void fork() {
    if (owner_ == thisProcess()) return;
    held_.clear();
    file_.reset();
    owner_ = thisProcess();
  }

  // Nothing held: the list begins anew, so that it never grows for long.
  void restart() {
    try {
      file_->truncate(0);
      end_ = 0;
      write("S" + stationName() + "\nA" + activity_ + '\n');
    } catch (const Error&) {
      file_.reset();
    }
  }

  void write(const std::string& steps) {
    try {
      if (!file_ || folder_ != journalPlace().folder) create();
      file_->writeAt(end_, steps.data(), steps.size());
      end_ += steps.size();
    } catch (const Error&) {
      // Without the list, a station refused is told less; nothing is lost.
      file_.reset();
    }
  }

  void create() {
    folder_ = journalPlace().folder;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (;;) {
      os::File file = os::File::create(folder_ / journalFileName(kListEnding));
      if (!holdJournal(file) || !stillNamed(file)) continue;
      std::string head = "S" + stationName() + "\nA" + activity_ + '\n';
      for (const auto& [opening, held] : held_)
        for (RecNo record : held.records) head += step('L', record, held.table);
      file.writeAt(0, head.data(), head.size());
      end_ = head.size();
      file_ = std::move(file);
      return;
    }
  }

  std::map<const Storage*, Held> held_;
  std::string activity_;
  std::optional<os::File> file_;
  int owner_ = 0;
  std::filesystem::path folder_;
  std::uint64_t end_ = 0;
};

// Kept past the end of the statics, whose tables may close after it.
HeldList& heldList() {
  static HeldList* const list = [] {
    std::atexit([] { heldList().end(); });
    return new HeldList;
  }();
  return *list;
}

// What a list says, its steps taken in order.
struct Listed {
  RecordHolder holder;
  std::set<std::pair<std::string, RecNo>> held;
};

Listed readList(const std::string& bytes) {
  Listed listed;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = bytes.substr(at, end - at);
    if (line.empty()) continue;
    const std::string rest = line.substr(1);
    if (line[0] == 'S') listed.holder.station = rest;
    if (line[0] == 'A') listed.holder.activity = rest;
    if (line[0] != 'L' && line[0] != 'U') continue;
    const std::size_t tab = rest.find('\t');
    if (tab == std::string::npos) continue;
    const std::pair<std::string, RecNo> held{rest.substr(tab + 1), static_cast<RecNo>(std::stoul(rest.substr(0, tab)))};
    if (line[0] == 'L')
      listed.held.insert(held);
    else
      listed.held.erase(held);
  }
  return listed;
}

// A station that names nothing it does, holding the table in a store: the store.
RecordHolder withStore(RecordHolder holder, const std::filesystem::path& table) {
  if (!holder.activity.empty()) return holder;
  LockWaiting store;
  store.file = table;
  findHoldingStore(store);
  if (store.station == holder.station) holder.activity = store.store;
  return holder;
}

// A list no live station holds goes; one a station makes just now stays,
// since its maker holds it before it uses it.
void removeIfLeft(const std::filesystem::path& list) {
  os::File file = os::File::open(list, os::File::Access::ReadWrite);
  if (holdJournal(file)) os::removeFile(list);
}

}  // namespace

void recordHeld(const Storage& opening, RecNo record) { heldList().held(opening, record); }

void recordsReleased(const Storage& opening, RecNo first, RecNo count) {
  heldList().released(opening, first, count);
}

void openingClosed(const Storage& opening) { heldList().closed(opening); }

void listHeldRecords(bool on) {
  if (on)
    heldList().on = true;
  else
    heldList().end();
}

void setStationActivity(std::string activity) { heldList().activity(std::move(activity)); }

std::optional<RecordHolder> recordHolder(const std::filesystem::path& table, RecNo record) {
  const std::string name = listedName(table);
  const std::filesystem::path own = heldList().path();
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (upper(it->path().extension().string()) != kListEnding || it->path() == own) continue;
    try {
      const os::File file = os::File::open(it->path(), os::File::Access::Read);
      if (!file.lockedElsewhere(lockBase(), 1)) {
        removeIfLeft(it->path());
        continue;
      }
      std::string bytes(static_cast<std::size_t>(file.size()), '\0');
      bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
      const Listed listed = readList(bytes);
      if (listed.held.contains({name, record}) || listed.held.contains({name, 0})) return withStore(listed.holder, table);
    } catch (const Error&) {
      // Gone meanwhile.
    } catch (const std::exception&) {
      // A step cut off by the list's restart: the next look reads it whole.
    }
  }
  return std::nullopt;
}

}  // namespace rt::db
