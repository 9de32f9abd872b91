#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/file_replacement.h"
#include "rt/db/internal/held_records.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/internal/storage.h"
#include "rt/db/settings.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/os/folder_watch.h"
#include "rt/os/paths.h"

namespace rt::db {

namespace {

bool settling = false;

constexpr const char* kDamagedFolder = "DEFEKT";

StoreTakenBackObserver& observer() {
  static StoreTakenBackObserver told;
  return told;
}

// Whoever holds what a dead station's store must be given back holds it for
// a moment (a tracking table's write): it is waited for that long, when the
// station asking wants one of its tables; else it tries once and goes on.
bool attempted(const std::function<bool()>& attempt, bool patient) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(patient ? 2 : 0);
  while (!attempt()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The journal's names: below the data directory, or drive paths.
std::filesystem::path hostOf(const std::string& name) { return os::hostPath(name); }

// The names of the journals of this process's stores, from before each is
// made until its removal is read: they come and go in the folder with no
// store of another station to settle.
std::set<std::string>& ownJournals() {
  static std::set<std::string> names;
  return names;
}

bool leftBehind = false;

// The journals and records of renames of the data directory, found before
// any of them goes; none of this process's own stores. Asked before every
// lock: the folder is listed again only once another's names may have changed.
std::vector<std::filesystem::path> journals() {
  static os::FolderWatch watch;
  static std::vector<std::filesystem::path> listed;
  const std::filesystem::path& folder = journalPlace().folder;
  const auto own = [](std::string_view name, bool gone) {
    auto found = ownJournals().find(std::string(name));
    if (found == ownJournals().end()) return false;
    if (gone) ownJournals().erase(found);
    return true;
  };
  if (watch.changed(folder, own) || std::exchange(leftBehind, false)) {
    listed.clear();
    std::set<std::string> ownThere;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (ownJournals().contains(name)) {
        ownThere.insert(name);
        continue;
      }
      const std::string extension = upper(it->path().extension().string());
      if (extension == ".JNL" || extension == kRenamesEnding) listed.push_back(it->path());
    }
    // A removal whose word was lost: the name goes with it.
    if (const Journal* running = Journal::running(); running && !running->path().empty())
      ownThere.insert(running->path().filename().string());
    ownJournals() = std::move(ownThere);
  }
  return listed;
}

// Opens each index file named for the table open in `area`: one that a writer
// cut off left marked is built anew, beside any station that holds it open,
// and its name goes into `rebuilt`. False when one stays marked.
bool indexesOpened(WorkArea& area, const std::vector<std::string>& indexes, std::vector<std::string>& rebuilt) {
  bool whole = true;
  for (const std::string& index : indexes) {
    const std::filesystem::path path = hostOf(index);
    bool built = false;
    struct Told {
      IndexRebuilt before;
      ~Told() { setIndexRebuilt(std::move(before)); }
    } told{setIndexRebuilt([&built](const std::filesystem::path&) { built = true; })};
    try {
      area.openIndex(path.string());
    } catch (const Error& failure) {
      if (!os::present(path)) continue;
      if (!NtxFile::interrupted(failure)) throw;
      whole = false;
    }
    const std::string shown = shownName(index);
    if (built && std::find(rebuilt.begin(), rebuilt.end(), shown) == rebuilt.end()) rebuilt.push_back(shown);
  }
  return whole;
}

bool renames(const std::filesystem::path& file) { return upper(file.extension().string()) == kRenamesEnding; }

// A store of another station taken back here, as that station is told of it.
constexpr std::string_view kNoteEnding = ".TKB";
constexpr std::string_view kMoreTables = "WEITERE";
constexpr std::string_view kRunCut = "LAUF";
constexpr std::string_view kIndexRebuilt = "INDEX\t";
// "LEER\tM:\QIRA\auftr.DBF\t13": appends that stay.
constexpr std::string_view kAppendsLeft = "LEER\t";

void leaveNote(const StoreTakenBack& told) {
  std::string text = told.station + '\n' + told.description + '\n' + told.started + '\n' + stationName() + '\n' +
                     today().text() + " " + timeText().substr(0, 5) + '\n' + (told.damaged ? "1" : "0") + '\n' +
                     told.keptAt + '\n';
  // A line without a space, which stations of older versions pass by.
  if (told.moreTables) text += std::string(kMoreTables) + '\n';
  if (told.runCut) text += std::string(kRunCut) + '\n';
  for (const auto& [table, records] : told.records) text += std::to_string(records) + ' ' + table + '\n';
  for (const std::string& index : told.indexesRebuilt) text += std::string(kIndexRebuilt) + index + '\n';
  for (const auto& [table, records] : told.appendsLeft)
    text += std::string(kAppendsLeft) + table + '\t' + std::to_string(records) + '\n';
  // Whole under its name or not there at all.
  const std::filesystem::path written = journalPlace().folder / journalFileName(".TMP");
  std::filesystem::path named = written;
  named.replace_extension(std::string(kNoteEnding));
  // The store is settled all the same; only its station learns nothing of it.
  try {
    os::File note = os::File::create(written);
    note.writeAt(0, text.data(), text.size());
    note.flush();
    note.close();
  } catch (const Error&) {
    return;
  }
  std::error_code ec;
  std::filesystem::rename(written, named, ec);
  os::flushFolder(named.parent_path());
}

// The note when it is addressed to this station.
std::optional<StoreTakenBack> readNote(const std::filesystem::path& note) {
  std::ifstream in(note, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 7 || lines[0] != stationName()) return std::nullopt;
  StoreTakenBack told{lines[1], lines[0], lines[2], {}};
  told.takenBy = lines[3];
  told.takenAt = lines[4];
  told.damaged = lines[5] == "1";
  told.keptAt = lines[6];
  for (std::size_t n = 7; n < lines.size(); ++n) {
    told.moreTables = told.moreTables || lines[n] == kMoreTables;
    told.runCut = told.runCut || lines[n] == kRunCut;
    if (lines[n].starts_with(kIndexRebuilt)) {
      told.indexesRebuilt.push_back(lines[n].substr(kIndexRebuilt.size()));
      continue;
    }
    if (lines[n].starts_with(kAppendsLeft)) {
      const std::size_t tab = lines[n].rfind('\t');
      told.appendsLeft.emplace_back(lines[n].substr(kAppendsLeft.size(), tab - kAppendsLeft.size()),
                                    std::strtoul(lines[n].c_str() + tab + 1, nullptr, 10));
      continue;
    }
    const std::size_t space = lines[n].find(' ');
    if (space == std::string::npos) continue;
    told.records.emplace_back(lines[n].substr(space + 1), std::strtoul(lines[n].c_str(), nullptr, 10));
  }
  return told;
}

// Each file of the journal folder with that ending.
void forEachEnding(std::string_view ending, const std::function<void(const std::filesystem::path&)>& visit) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (upper(it->path().extension().string()) == ending) visit(it->path());
}

void tellNotes() {
  forEachEnding(kNoteEnding, [](const std::filesystem::path& note) {
    if (const std::optional<StoreTakenBack> told = readNote(note)) {
      os::removeFile(note);
      tellStoreTakenBack(*told);
    }
  });
}

// The marks of runs whose station was cut off, removed; those a live station
// is at are left to it. Told once the stores are settled: a store cut off in
// one of them is told with it.
std::vector<StoreTakenBack>& runsCut() {
  static std::vector<StoreTakenBack> runs;
  return runs;
}

// The index files a run marked before it changed their tables without them,
// built anew (false when one stays marked, the run's mark left for a start
// that can build it).
bool runIndexesBuilt(const JournalContents& contents, StoreTakenBack& run) {
  const NoSettling inSettlement;
  const JournalPause noStore;
  const SelectScope selected(rt::db::selected());
  for (const JournalTable& table : contents.tables) {
    const std::filesystem::path path = hostOf(table.name);
    if (!os::present(path)) continue;
    WorkArea& area = rt::db::area(freeArea());
    OpenOptions options;
    options.alias = "_SETTLE" + std::to_string(area.number());
    if (!attempted([&] { return area.use(path.string(), options); }, true)) return false;
    struct Closed {
      WorkArea& area;
      ~Closed() {
        try {
          area.close();
        } catch (const Error&) {
        }
      }
    } closed{area};
    try {
      if (!indexesOpened(area, table.indexes, run.indexesRebuilt)) return false;
    } catch (const Error&) {
      // Damaged otherwise: its next user is told of it.
    }
  }
  return true;
}

// `of`: only the mark of the run that store was cut off in.
void takeRunsCut(const StoreTakenBack* of = nullptr) {
  forEachEnding(kRunEnding, [of](const std::filesystem::path& mark) {
    std::optional<os::File> file;
    try {
      file.emplace(os::File::open(mark, os::File::Access::ReadWrite));
    } catch (const Error&) {
      return;
    }
    if (!holdJournal(*file)) return;
    std::string bytes(static_cast<std::size_t>(file->size()), '\0');
    bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
    const JournalContents contents = readJournal(bytes);
    if (of && (contents.station != of->station || contents.description != of->description)) return;
    StoreTakenBack run{contents.description, contents.station, contents.started, {}};
    run.runCut = true;
    if (!runIndexesBuilt(contents, run)) return;
    os::removeFile(mark);
    os::flushFolder(mark.parent_path());
    // Cut off before it began.
    if (!contents.headed) return;
    runsCut().push_back(run);
  });
}

// A store as the program is told of it: with the run it was cut off in.
StoreTakenBack withRunCut(const StoreTakenBack& told) {
  StoreTakenBack whole = told;
  const auto cutIn = [&](const StoreTakenBack& cut) {
    return !told.runCut && cut.station == told.station && cut.description == told.description;
  };
  auto run = std::find_if(runsCut().begin(), runsCut().end(), cutIn);
  // Settled by an open before the start took the marks: its run's mark now.
  if (run == runsCut().end() && !told.runCut) {
    takeRunsCut(&told);
    run = std::find_if(runsCut().begin(), runsCut().end(), cutIn);
  }
  if (run != runsCut().end()) {
    whole.runCut = true;
    whole.indexesRebuilt.insert(whole.indexesRebuilt.end(), run->indexesRebuilt.begin(), run->indexesRebuilt.end());
    runsCut().erase(run);
  }
  return whole;
}

// The note to the station cut off goes before this station's clerk is told:
// that station, started again while the notice stands, learns it at that start.
void tellLeavingNote(const StoreTakenBack& settled, bool note) {
  const StoreTakenBack told = withRunCut(settled);
  if (note) leaveNote(told);
  if (observer()) observer()(told);
}

void tellRunsCut() {
  for (const StoreTakenBack& run : std::exchange(runsCut(), {})) tellLeavingNote(run, run.station != stationName());
}

}  // namespace

// Takes back the store of a station that was cut off.
class Settlement {
 public:
  enum class Outcome { Done, Alive, Held };

  // `names`: whether the journal names the table, when one is given.
  static Outcome settle(const std::filesystem::path& journal, const std::filesystem::path* table, bool& names);

 private:
  enum class Taken { Whole, Held, Unfit };

  Settlement(const JournalContents& contents, bool patient) : contents_(contents), patient_(patient) {
    told_.description = contents.description;
    told_.station = contents.station;
    told_.started = contents.started;
  }
  ~Settlement();
  Taken takeBack();
  Taken open(const JournalTable& table);
  bool fits() const;
  void cutAppends(const JournalTable& table, WorkArea& area);
  // A journal that cannot be taken back whole is given back nothing more and
  // kept where no start takes it up again, for whoever puts the tables right.
  void keepAside(const std::filesystem::path& journal);

  const JournalContents& contents_;
  bool patient_;
  std::map<std::uint16_t, WorkArea*> areas_;
  StoreTakenBack told_;
  // Where each table's count stands in told_.
  std::map<std::uint16_t, std::size_t> counted_;
};

Settlement::~Settlement() {
  for (const auto& [id, area] : areas_) {
    try {
      area->close();
    } catch (const Error&) {
    }
  }
}

Settlement::Outcome Settlement::settle(const std::filesystem::path& journal, const std::filesystem::path* table,
                                       bool& names) {
  std::optional<os::File> file;
  try {
    file.emplace(os::File::open(journal, os::File::Access::ReadWrite));
    if (!holdJournal(*file)) return Outcome::Alive;
    // Taken back meanwhile by whoever held it.
    if (os::File::open(journal, os::File::Access::Read).identity() != file->identity()) return Outcome::Done;
  } catch (const Error&) {
    if (!os::present(journal)) return Outcome::Done;
    throw;
  }
  std::string bytes(static_cast<std::size_t>(file->size()), '\0');
  bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
  const JournalContents contents = readJournal(bytes);
  if (table)
    for (const JournalTable& named : contents.tables) names = names || hostOf(named.name) == *table;
  if (bytes.empty()) {
    // Cut off before it could say anything.
    os::removeFile(journal);
    os::flushFolder(journal.parent_path());
    return Outcome::Done;
  }
  // What is written here belongs to no store, and settles nothing else.
  const NoSettling inSettlement;
  const JournalPause noStore;
  Settlement settlement(contents, !table || names);
  const Taken taken = contents.damaged || !contents.begun ? Taken::Unfit : settlement.takeBack();
  if (taken == Taken::Held) return Outcome::Held;
  if (taken == Taken::Whole) {
    os::removeFile(journal);
    os::flushFolder(journal.parent_path());
  } else {
    settlement.keepAside(journal);
  }
  file.reset();
  // Told also when it had changed nothing: the clerk learns it is not stored.
  tellLeavingNote(settlement.told_, contents.headed && contents.station != stationName());
  return Outcome::Done;
}

Settlement::Taken Settlement::open(const JournalTable& table) {
  const std::filesystem::path path = hostOf(table.name);
  if (!os::present(path)) {
    if (table.created) Journal::removeMadeMemo(path);
    return Taken::Whole;
  }
  WorkArea& area = rt::db::area(freeArea());
  OpenOptions options;
  options.alias = "_SETTLE" + std::to_string(area.number());
  if (!attempted([&] { return area.use(path.string(), options); }, patient_)) return Taken::Held;
  areas_[table.id] = &area;
  counted_[table.id] = told_.records.size();
  told_.records.emplace_back(shownName(table.name), 0);
  // A journal left for a table whose layout changed since.
  if (table.recordLength != 0 &&
      (table.recordLength != area.storage_->recordLength() || table.layout != layoutSum(area.storage_->structure())))
    return Taken::Unfit;
  // An index file that a writer cut off left marked is built anew before
  // anything is given back, so that what is given back finds its keys there.
  static_cast<void>(indexesOpened(area, table.indexes, told_.indexesRebuilt));
  return Taken::Whole;
}

bool Settlement::fits() const {
  return std::all_of(contents_.images.begin(), contents_.images.end(), [&](const JournalImage& image) {
    auto area = areas_.find(image.table);
    return area == areas_.end() || image.bytes.size() == area->second->storage_->recordLength();
  });
}

Settlement::Taken Settlement::takeBack() {
  const SelectScope selected(rt::db::selected());
  try {
    for (const JournalTable& table : contents_.tables)
      if (const Taken opened = open(table); opened != Taken::Whole) return opened;
    if (!fits()) return Taken::Unfit;
    // Before any record is locked here, so that a table no one else holds is cut.
    // The records past a table's count are the store's own appends, given
    // back by the cut whether or not the journal holds their images; never
    // part of the table, they are not told.
    std::map<std::uint16_t, RecNo> counts;
    for (const auto& [id, area] : areas_) {
      static_cast<void>(area->storage_->endAtCount());
      counts[id] = area->storage_->refreshCount();
    }
    // Only a record the store had written is given back and told: one cut off
    // before its write is as it was, unless the store had appended it within
    // the count, which its cut or deletion gives back.
    for (auto image = contents_.images.rbegin(); image != contents_.images.rend(); ++image) {
      auto area = areas_.find(image->table);
      if (area == areas_.end() || image->record > counts.at(image->table)) continue;
      if (!attempted([&] { return area->second->lock(image->record); }, patient_)) return Taken::Held;
      std::string now(image->bytes.size(), ' ');
      area->second->storage_->read(image->record, now.data());
      if (now != image->bytes)
        area->second->restoreRecord(image->record, image->bytes);
      else if (!image->appended)
        continue;
      ++told_.records[counted_.at(image->table)].second;
    }
    for (const JournalTable& table : contents_.tables)
      if (auto area = areas_.find(table.id); area != areas_.end()) cutAppends(table, *area->second);
    os::SyncGroup toDisk;
    for (const auto& [id, area] : areas_) area->handToDisk(toDisk);
    toDisk.run();
  } catch (const Error& failure) {
    // Another station's brief hold: the journal, given back again from the
    // start, is settled by a later try.
    if (failure.kind() == Error::Kind::Lock) return Taken::Held;
    return Taken::Unfit;
  }
  return Taken::Whole;
}

// The store's appends given back stand at the table's end as it left them,
// deleted and blank, and a table it made may be left empty: they go as the
// store's own take-back lets them go.
void Settlement::cutAppends(const JournalTable& table, WorkArea& area) {
  std::map<RecNo, std::string_view> appended;
  for (const JournalImage& image : contents_.images)
    if (image.table == table.id && image.appended) appended[image.record] = image.bytes;
  if (appended.empty() && !table.created) return;
  area.releaseAll();
  if (Journal::giveBackEnd(area, appended, table.created)) {
    areas_.erase(table.id);
    return;
  }
  // Another station had the table open: they stay, deleted and blank.
  const RecNo count = area.storage_->refreshCount();
  const auto standing = static_cast<std::size_t>(
      std::count_if(appended.begin(), appended.end(), [count](const auto& record) { return record.first <= count; }));
  if (standing > 0) told_.appendsLeft.emplace_back(shownName(table.name), standing);
}

void Settlement::keepAside(const std::filesystem::path& journal) {
  told_.records.clear();
  for (const JournalTable& table : contents_.tables) told_.records.emplace_back(shownName(table.name), 0);
  told_.damaged = true;
  // Short of its first write, it names at most the first table.
  told_.moreTables = contents_.damaged ? contents_.tablesLost : !contents_.begun;
  const std::filesystem::path folder = journalPlace().folder / kDamagedFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path kept = folder / journal.filename();
  while (os::present(kept)) kept = folder / journalFileName(".JNL");
  std::filesystem::rename(journal, kept, ec);
  if (ec) {
    // Told again at each start until someone moves it.
    told_.keptAt = shownName("JOURNAL\\" + journal.filename().string());
    return;
  }
  os::flushFolder(journal.parent_path());
  os::flushFolder(folder);
  told_.keptAt = shownName(std::string("JOURNAL\\") + kDamagedFolder + "\\" + kept.filename().string());
}

NoSettling::NoSettling() : before_(std::exchange(settling, true)) {}

NoSettling::~NoSettling() { settling = before_; }

bool settleBefore(const std::filesystem::path& table) {
  if (settling) return true;
  bool free = true;
  for (const std::filesystem::path& journal : journals()) {
    bool names = false;
    const bool held = renames(journal) ? settleRenames(journal, &table, names) == RenamesSettled::Held
                                       : Settlement::settle(journal, &table, names) == Settlement::Outcome::Held;
    if (held && names) free = false;
  }
  return free;
}

void settleStores() {
  takeRunsCut();
  for (const std::filesystem::path& journal : journals()) {
    bool names = false;
    if (renames(journal))
      static_cast<void>(settleRenames(journal, nullptr, names));
    else
      static_cast<void>(Settlement::settle(journal, nullptr, names));
  }
  tellRunsCut();
  tellNotes();
  removeLeftScratchFiles();
  removeLeftHeldLists();
}

void journalMade(const std::filesystem::path& journal) { ownJournals().insert(journal.filename().string()); }

void journalLeft(const std::filesystem::path& journal) {
  ownJournals().erase(journal.filename().string());
  leftBehind = true;
}

// The store whose journal names the file; else the one store running, whose
// journal does not name the files it has begun to change yet.
void findHoldingStore(LockWaiting& waiting, bool naming) {
  std::vector<JournalContents> live;
  for (const std::filesystem::path& journal : journals()) {
    if (renames(journal)) continue;
    std::string bytes;
    try {
      const os::File file = os::File::open(journal, os::File::Access::Read);
      if (!file.lockedElsewhere(lockBase(), 1)) continue;
      bytes.resize(static_cast<std::size_t>(file.size()));
      bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    } catch (const Error&) {
      // Ended meanwhile.
      continue;
    }
    live.push_back(readJournal(bytes));
  }
  std::error_code ec;
  const auto names = [&](const std::string& name) {
    return std::filesystem::equivalent(hostOf(name), waiting.file, ec);
  };
  const auto holds = [&](const JournalContents& contents) {
    return std::any_of(contents.tables.begin(), contents.tables.end(), [&](const JournalTable& table) {
      return names(table.name) || std::any_of(table.indexes.begin(), table.indexes.end(), names);
    });
  };
  auto holder = std::find_if(live.begin(), live.end(), holds);
  if (holder == live.end() && live.size() == 1 && !naming) holder = live.begin();
  if (holder == live.end()) return;
  waiting.station = holder->station;
  waiting.store = holder->description;
}

void tellStoreTakenBack(const StoreTakenBack& told) { tellLeavingNote(told, false); }

StoreTakenBackObserver setStoreTakenBack(StoreTakenBackObserver told) {
  return std::exchange(observer(), std::move(told));
}

}  // namespace rt::db
