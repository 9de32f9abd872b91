#include "rt/db/internal/held_records.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/this_process.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/storage.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/station_activity.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"

namespace rt::db {

namespace {

// A list is lines, each a step: "S" the station, "A" what it does now, "O" a
// table opened ("OS" shared, "OE" alone) and "C" one closed, "L" a record
// held and "U" one let go, by number and table. Appended as the opens and
// locks come and go, so that each costs one small write, never a sync: the
// list is a word to the clerk, not data.
constexpr std::string_view kListEnding = ".SPR";
// A list grown past this is written anew with what it holds now.
constexpr std::uint64_t kLongest = 64 * 1024;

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

std::string openStep(char kind, char mode, const std::string& table) {
  return std::string{kind, mode, '\t'} + table + '\n';
}

// This process's list; a child forked with its parent's makes one of its own.
class HeldList {
 public:
  bool on = false;

  void activity(std::string activity) {
    if (activity == activity_) return;
    activity_ = std::move(activity);
    if (file_ && owner_ == thisProcess()) write('A' + activity_ + '\n');
  }

  void opened(const Storage& opening) {
    if (!on) return;
    fork();
    Held& held = held_[&opening];
    held.table = listedName(opening.path());
    held.open = opening.exclusive() ? 'E' : 'S';
    write(openStep('O', held.open, held.table));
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
    std::string steps = letGo(entry->second, first, count);
    if (entry->second.records.empty() && entry->second.open == 0) held_.erase(entry);
    stepsTaken(steps);
  }

  void closed(const Storage& opening) {
    fork();
    auto entry = held_.find(&opening);
    if (entry == held_.end()) return;
    std::string steps = letGo(entry->second, 0, static_cast<RecNo>(-1));
    if (entry->second.open != 0) steps += openStep('C', entry->second.open, entry->second.table);
    held_.erase(entry);
    stepsTaken(steps);
  }

  [[nodiscard]] const std::string& activity() const { return activity_; }

  [[nodiscard]] std::filesystem::path path() const { return file_ && owner_ == thisProcess() ? file_->path() : ""; }

  // At the process's end: the tables still open close after it.
  void end() {
    on = false;
    held_.clear();
    if (!file_ || owner_ != thisProcess()) return;
    remove();
  }

 private:
  struct Held {
    std::string table;
    // 'S' or 'E' while the opening is listed as open.
    char open = 0;
    std::set<RecNo> records;
  };

  static std::string letGo(Held& held, RecNo first, RecNo count) {
    std::string steps;
    std::set<RecNo>& records = held.records;
    for (auto record = records.lower_bound(first); record != records.end() && *record - first < count;) {
      steps += step('U', *record, held.table);
      record = records.erase(record);
    }
    return steps;
  }

  // Another process's openings, as its fork found them: none of them here.
  void fork() {
    if (owner_ == thisProcess()) return;
    held_.clear();
    file_.reset();
    owner_ = thisProcess();
  }

  // Nothing open or held: the list goes, so that a station at rest leaves
  // none behind. A list grown long begins anew with what is held now.
  void stepsTaken(const std::string& steps) {
    if (file_ && held_.empty()) return remove();
    if (file_ && end_ + steps.size() > kLongest) return restart();
    if (!steps.empty()) write(steps);
  }

  std::string head() const {
    std::string head = "S" + stationName() + "\nA" + activity_ + '\n';
    for (const auto& [opening, held] : held_) {
      if (held.open != 0) head += openStep('O', held.open, held.table);
      for (RecNo record : held.records) head += step('L', record, held.table);
    }
    return head;
  }

  void restart() {
    try {
      file_->truncate(0);
      const std::string steps = head();
      file_->writeAt(0, steps.data(), steps.size());
      end_ = steps.size();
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

  // In the journal folder of the data directory in use; one left in the
  // folder of another goes, no station being told of it any more.
  void create() {
    if (file_) remove();
    folder_ = journalPlace().folder;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (;;) {
      os::File file = os::File::create(folder_ / journalFileName(kListEnding));
      if (!holdJournal(file) || !stillNamed(file)) continue;
      const std::string steps = head();
      file.writeAt(0, steps.data(), steps.size());
      end_ = steps.size();
      file_ = std::move(file);
      return;
    }
  }

  void remove() {
    try {
      os::removeFile(file_->path());
    } catch (const Error&) {
    }
    file_.reset();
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
  // Tables by name with 'S' or 'E', once for each opening.
  std::multiset<std::pair<std::string, char>> opened;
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
    const std::size_t tab = rest.find('\t');
    if (tab == std::string::npos) continue;
    const std::string table = rest.substr(tab + 1);
    if (line[0] == 'O' || line[0] == 'C') {
      const std::pair<std::string, char> opening{table, rest[0]};
      if (line[0] == 'O')
        listed.opened.insert(opening);
      else if (auto open = listed.opened.find(opening); open != listed.opened.end())
        listed.opened.erase(open);
    }
    if (line[0] != 'L' && line[0] != 'U') continue;
    const std::pair<std::string, RecNo> held{table, static_cast<RecNo>(std::stoul(rest.substr(0, tab)))};
    if (line[0] == 'L')
      listed.held.insert(held);
    else
      listed.held.erase(held);
  }
  return listed;
}

// The live store that holds the table, by its station and what it is;
// `naming`: only one whose journal names the table.
LockWaiting holdingStore(const std::filesystem::path& table, bool naming) {
  LockWaiting store;
  store.file = table;
  findHoldingStore(store, naming);
  return store;
}

std::optional<RecordHolder> storeNaming(const std::filesystem::path& table) {
  const LockWaiting store = holdingStore(table, true);
  if (store.station.empty()) return std::nullopt;
  return RecordHolder{store.station, store.store};
}

// A station that names nothing it does, holding the table in a store: the store.
RecordHolder withStore(RecordHolder holder, const std::filesystem::path& table) {
  if (!holder.activity.empty()) return holder;
  const LockWaiting store = holdingStore(table, false);
  if (store.station == holder.station) holder.activity = store.store;
  return holder;
}

// A list no live station holds goes; one a station makes just now stays,
// since its maker holds it before it uses it.
void removeIfLeft(const std::filesystem::path& list) {
  os::File file = os::File::open(list, os::File::Access::ReadWrite);
  if (holdJournal(file)) os::removeFile(list);
}

// Each list of the journal folder but this station's own, until `enough`.
void forEachOtherList(const std::function<bool(const std::filesystem::path&)>& enough) {
  const std::filesystem::path own = heldList().path();
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (upper(it->path().extension().string()) != kListEnding || it->path() == own) continue;
    try {
      if (enough(it->path())) return;
    } catch (const Error&) {
      // Gone meanwhile.
    } catch (const std::exception&) {
      // A step cut off by the list's restart: the next look reads it whole.
    }
  }
}

// The lists of the live stations, as they read now, until `enough`; a list
// no one holds any more goes on the way.
void readLists(const std::function<bool(const Listed&)>& enough) {
  forEachOtherList([&](const std::filesystem::path& list) {
    const os::File file = os::File::open(list, os::File::Access::Read);
    if (!file.lockedElsewhere(lockBase(), 1)) {
      removeIfLeft(list);
      return false;
    }
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    return enough(readList(bytes));
  });
}

}  // namespace

void openingMade(const Storage& opening) { heldList().opened(opening); }

void recordHeld(const Storage& opening, RecNo record) { heldList().held(opening, record); }

void recordsReleased(const Storage& opening, RecNo first, RecNo count) { heldList().released(opening, first, count); }

void openingClosed(const Storage& opening) { heldList().closed(opening); }

void removeLeftHeldLists() {
  forEachOtherList([](const std::filesystem::path& list) {
    removeIfLeft(list);
    return false;
  });
}

void listHeldRecords(bool on) {
  if (on)
    heldList().on = true;
  else
    heldList().end();
}

namespace {

// The scopes running, innermost last, and what is named outside them all.
struct Naming {
  std::vector<StationActivity*> scopes;
  std::string outside;
};

Naming& naming() {
  static Naming* const named = new Naming;
  return *named;
}

void nameInnermost() {
  const Naming& named = naming();
  heldList().activity(named.scopes.empty() ? named.outside : named.scopes.back()->text());
}

}  // namespace

void setStationActivity(std::string activity) {
  Naming& named = naming();
  if (!named.scopes.empty()) return named.scopes.back()->say(std::move(activity));
  named.outside = std::move(activity);
  nameInnermost();
}

const std::string& stationActivity() { return heldList().activity(); }

StationActivity::StationActivity(std::string activity) : text_(std::move(activity)) {
  naming().scopes.push_back(this);
  nameInnermost();
}

StationActivity::StationActivity() : text_(stationActivity()) { naming().scopes.push_back(this); }

StationActivity::~StationActivity() {
  std::vector<StationActivity*>& scopes = naming().scopes;
  scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
  nameInnermost();
}

void StationActivity::say(std::string activity) {
  text_ = std::move(activity);
  if (naming().scopes.back() == this) nameInnermost();
}

std::optional<RecordHolder> recordHolder(const std::filesystem::path& table, RecNo record) {
  const std::string name = listedName(table);
  std::optional<RecordHolder> holder;
  readLists([&](const Listed& listed) {
    if (!listed.held.contains({name, record}) && !listed.held.contains({name, 0}) &&
        !listed.opened.contains({name, 'E'}))
      return false;
    holder = withStore(listed.holder, table);
    return true;
  });
  return holder ? holder : storeNaming(table);
}

std::vector<RecordHolder> openHolders(const std::filesystem::path& table, bool alone) {
  const std::string name = listedName(table);
  std::vector<RecordHolder> holders;
  readLists([&](const Listed& listed) {
    if ((!alone && listed.opened.contains({name, 'S'})) || listed.opened.contains({name, 'E'}))
      holders.push_back(withStore(listed.holder, table));
    return false;
  });
  if (holders.empty())
    if (std::optional<RecordHolder> store = storeNaming(table)) holders.push_back(*store);
  std::sort(holders.begin(), holders.end(),
            [](const RecordHolder& a, const RecordHolder& b) { return a.station < b.station; });
  return holders;
}

}  // namespace rt::db
