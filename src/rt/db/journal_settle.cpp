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
#include "rt/db/internal/lock_ranges.h"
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

// A journal as it stands, read without a hold, and whether a live station
// holds it; none when it ended meanwhile.
std::optional<JournalContents> lookAt(const std::filesystem::path& journal, bool& live) {
  try {
    const os::File file = os::File::open(journal, os::File::Access::Read);
    live = file.lockedElsewhere(lockBase(), 1);
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    return readJournal(bytes);
  } catch (const Error&) {
    return std::nullopt;
  }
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

// A store of another station taken back here, as that station is told of it:
// named for what was settled (its journal, its run's mark) and written before
// that goes. A settler cut off in between leaves both; whoever settles it
// again tells what the note says, which is no longer to be found, once.
constexpr std::string_view kNoteEnding = ".TKB";
// A note being written, held by its writer.
constexpr std::string_view kNoteWritten = ".TMP";
constexpr std::string_view kMoreTables = "WEITERE";
constexpr std::string_view kRunCut = "LAUF";
constexpr std::string_view kIndexRebuilt = "INDEX\t";
// "LEER\tM:\QIRA\auftr.DBF\t13": appends that stay.
constexpr std::string_view kAppendsLeft = "LEER\t";

std::filesystem::path noteOf(const std::filesystem::path& settled) {
  return settled.parent_path() / (settled.filename().string() + std::string(kNoteEnding));
}

// While it is there, the note belongs to whoever settles it.
std::filesystem::path settledBy(const std::filesystem::path& note) { return note.parent_path() / note.stem(); }

// Each file of the journal folder with that ending.
void forEachEnding(std::string_view ending, const std::function<void(const std::filesystem::path&)>& visit) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (upper(it->path().extension().string()) == ending) visit(it->path());
}

// Taken by this station now, unless a settler cut off had taken it.
std::string noteText(const StoreTakenBack& told) {
  const bool earlier = !told.takenBy.empty();
  std::string text = told.station + '\n' + told.description + '\n' + told.started + '\n' +
                     (earlier ? told.takenBy : stationName()) + '\n' +
                     (earlier ? told.takenAt : today().text() + " " + timeText().substr(0, 5)) + '\n' +
                     (told.damaged ? "1" : "0") + '\n' + told.keptAt + '\n';
  // A line without a space, which stations of older versions pass by.
  if (told.moreTables) text += std::string(kMoreTables) + '\n';
  if (told.runCut) text += std::string(kRunCut) + '\n';
  for (const auto& [table, records] : told.records) text += std::to_string(records) + ' ' + table + '\n';
  for (const std::string& index : told.indexesRebuilt) text += std::string(kIndexRebuilt) + index + '\n';
  for (const auto& [table, records] : told.appendsLeft)
    text += std::string(kAppendsLeft) + table + '\t' + std::to_string(records) + '\n';
  return text;
}

// Whole under its name or not there at all.
void leaveNote(const std::string& text, const std::filesystem::path& named) {
  // The store is settled all the same; only its station learns nothing of it.
  try {
    for (;;) {
      os::File note = os::File::create(named.parent_path() / journalFileName(kNoteWritten));
      if (!holdJournal(note) || !stillNamed(note)) continue;
      note.writeAt(0, text.data(), text.size());
      note.flush();
      note.rename(named);
      break;
    }
    os::flushFolder(named.parent_path());
  } catch (const Error&) {
  }
}

// A note's writer cut off left it unnamed.
void removeNotesCut() {
  forEachEnding(kNoteWritten, [](const std::filesystem::path& written) {
    try {
      os::File note = os::File::open(written, os::File::Access::ReadWrite);
      if (holdJournal(note)) os::removeFile(written);
    } catch (const Error&) {
      // Gone meanwhile.
    }
  });
}

// Whoever it is addressed to.
std::optional<StoreTakenBack> readNote(const std::filesystem::path& note) {
  std::ifstream in(note, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 7) return std::nullopt;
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

// A settler cut off after its note may have given back what it counted:
// that is told as the note says, with what is found now besides.
StoreTakenBack withEarlier(const std::optional<StoreTakenBack>& earlier, const StoreTakenBack& now) {
  if (!earlier) return now;
  StoreTakenBack told = now;
  told.takenBy = earlier->takenBy;
  told.takenAt = earlier->takenAt;
  if (!earlier->damaged && !now.damaged) told.records = earlier->records;
  told.runCut = told.runCut || earlier->runCut;
  told.indexesRebuilt = earlier->indexesRebuilt;
  for (const std::string& index : now.indexesRebuilt)
    if (std::find(told.indexesRebuilt.begin(), told.indexesRebuilt.end(), index) == told.indexesRebuilt.end())
      told.indexesRebuilt.push_back(index);
  if (told.appendsLeft.empty()) told.appendsLeft = earlier->appendsLeft;
  return told;
}

// Its note written, what was settled goes.
void removeSettled(const std::filesystem::path& settled) {
  os::removeFile(settled);
  os::flushFolder(settled.parent_path());
}

void tellNotes() {
  forEachEnding(kNoteEnding, [](const std::filesystem::path& note) {
    if (os::present(settledBy(note))) return;
    if (const std::optional<StoreTakenBack> told = readNote(note); told && told->station == stationName()) {
      os::removeFile(note);
      tellStoreTakenBack(*told);
    }
  });
}

// A run whose station was cut off, its mark held until it is told (and goes
// with its note). Told once the stores are settled: a store cut off in one of
// them is told with it.
struct RunCut {
  StoreTakenBack told;
  os::File mark;
};

std::vector<RunCut>& runsCut() {
  static std::vector<RunCut> runs;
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

// `of`: only the mark of the run that store was cut off in. Those a live
// station is at are left to it.
void takeRunsCut(const StoreTakenBack* of = nullptr) {
  forEachEnding(kRunEnding, [of](const std::filesystem::path& mark) {
    if (std::any_of(runsCut().begin(), runsCut().end(), [&](const RunCut& run) { return run.mark.path() == mark; }))
      return;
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
    // Cut off before it began.
    if (!contents.headed) {
      removeSettled(mark);
      return;
    }
    runsCut().push_back({run, std::move(*file)});
  });
}

// The run a store was cut off in, taken out of those told on their own.
std::optional<RunCut> runOf(const std::string& station, const std::string& description) {
  const auto cutIn = [&](const RunCut& cut) {
    return cut.told.station == station && cut.told.description == description;
  };
  auto run = std::find_if(runsCut().begin(), runsCut().end(), cutIn);
  // Settled by an open before the start took the marks: its run's mark now.
  if (run == runsCut().end()) {
    const StoreTakenBack of{description, station, {}, {}};
    takeRunsCut(&of);
    run = std::find_if(runsCut().begin(), runsCut().end(), cutIn);
  }
  if (run == runsCut().end()) return std::nullopt;
  std::optional<RunCut> found(std::move(*run));
  runsCut().erase(run);
  return found;
}

// A store told with the run it was cut off in; one a note told with it already
// stays as it is.
void withRun(StoreTakenBack& told, const StoreTakenBack& run) {
  if (std::exchange(told.runCut, true)) return;
  told.indexesRebuilt.insert(told.indexesRebuilt.end(), run.indexesRebuilt.begin(), run.indexesRebuilt.end());
}

void tell(const StoreTakenBack& told) {
  if (observer()) observer()(told);
}

// The note to the station cut off goes first, then the run's mark, and
// this station's clerk is told last: that station, started again while the
// notice stands, learns it at that start.
void tellRunsCut() {
  for (RunCut& run : std::exchange(runsCut(), {})) {
    const std::filesystem::path note = noteOf(run.mark.path());
    const std::optional<StoreTakenBack> earlier = readNote(note);
    const StoreTakenBack told = withEarlier(earlier, run.told);
    const bool addressed = told.station != stationName();
    if (addressed && (!earlier || noteText(*earlier) != noteText(told))) leaveNote(noteText(told), note);
    removeSettled(run.mark.path());
    if (earlier && !addressed) os::removeFile(note);
    tell(told);
  }
}

// False when it stays where it is.
bool keepAside(const std::filesystem::path& journal, const std::filesystem::path& kept) {
  try {
    os::replaceFile(journal, kept);
  } catch (const Error&) {
    return false;
  }
  os::flushFolder(journal.parent_path());
  os::flushFolder(kept.parent_path());
  return true;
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
  // `counted` once it knows what it gives back, before it gives back any.
  Taken takeBack(const std::function<void()>& counted);
  Taken open(const JournalTable& table);
  bool fits() const;
  void cutAppends(const JournalTable& table, WorkArea& area);
  // A journal that cannot be taken back whole is given back nothing more and
  // kept where no start takes it up again, for whoever puts the tables right:
  // told so, and the place it is to be kept at.
  std::filesystem::path damaged(const std::filesystem::path& journal);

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
  const std::filesystem::path note = noteOf(journal);
  const std::optional<StoreTakenBack> earlier = readNote(note);
  // Told also when it had changed nothing: the clerk learns it is not stored.
  const bool addressed = contents.headed && contents.station != stationName();
  Settlement settlement(contents, !table || names);
  std::optional<RunCut> run = runOf(contents.station, contents.description);
  const auto told = [&] {
    StoreTakenBack whole = withEarlier(earlier, settlement.told_);
    if (run) withRun(whole, run->told);
    return whole;
  };
  // The note to the station cut off, written again only where it changed.
  std::string noted = earlier ? noteText(*earlier) : "";
  const auto leave = [&] {
    if (const std::string text = noteText(told()); addressed && text != noted) {
      leaveNote(text, note);
      noted = text;
    }
  };
  const Taken taken = contents.damaged || !contents.begun ? Taken::Unfit : settlement.takeBack(leave);
  if (taken == Taken::Held) {
    if (run) runsCut().push_back(std::move(*run));
    return Outcome::Held;
  }
  std::filesystem::path kept;
  if (taken != Taken::Whole) kept = settlement.damaged(journal);
  // What only the end of the take-back found (appends that stay, the place
  // the journal is kept at) goes into the note before the journal goes.
  leave();
  if (run) removeSettled(run->mark.path());
  if (kept.empty()) {
    removeSettled(journal);
  } else if (!keepAside(journal, kept)) {
    // Told again at each start until someone moves it.
    settlement.told_.keptAt = shownName("JOURNAL\\" + journal.filename().string());
    leave();
  }
  if (earlier && !addressed) os::removeFile(note);
  file.reset();
  // Its station's scratch files go with it, wherever it is taken back: by a
  // start's first opening as by the start itself.
  removeLeftScratchFiles();
  tell(told());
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

Settlement::Taken Settlement::takeBack(const std::function<void()>& counted) {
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
    // the count, which its cut or deletion gives back. Each is counted before
    // any is given back.
    std::vector<const JournalImage*> changed;
    for (auto image = contents_.images.rbegin(); image != contents_.images.rend(); ++image) {
      auto area = areas_.find(image->table);
      if (area == areas_.end() || image->record > counts.at(image->table)) continue;
      if (!attempted([&] { return area->second->lock(image->record); }, patient_)) return Taken::Held;
      std::string now(image->bytes.size(), ' ');
      area->second->storage_->read(image->record, now.data());
      if (now != image->bytes)
        changed.push_back(&*image);
      else if (!image->appended)
        continue;
      ++told_.records[counted_.at(image->table)].second;
    }
    counted();
    for (const JournalImage* image : changed) areas_.at(image->table)->restoreRecord(image->record, image->bytes);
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

std::filesystem::path Settlement::damaged(const std::filesystem::path& journal) {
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
  told_.keptAt = shownName(std::string("JOURNAL\\") + kDamagedFolder + "\\" + kept.filename().string());
  return kept;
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
  removeNotesCut();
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
    bool alive = false;
    if (renames(journal)) continue;
    if (std::optional<JournalContents> contents = lookAt(journal, alive); contents && alive)
      live.push_back(std::move(*contents));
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

std::vector<StoreWaiting> storesWaiting() {
  std::vector<StoreWaiting> waiting;
  forEachEnding(".JNL", [&waiting](const std::filesystem::path& journal) {
    bool live = false;
    const std::optional<JournalContents> contents = lookAt(journal, live);
    // Ended meanwhile, or made and never written.
    if (!contents || (!contents->headed && contents->tables.empty() && !contents->damaged)) return;
    StoreWaiting store{contents->description, contents->station, contents->started, {}, live, contents->damaged};
    for (const JournalTable& table : contents->tables) store.tables.push_back(shownName(table.name));
    waiting.push_back(std::move(store));
  });
  return waiting;
}

void tellStoreTakenBack(const StoreTakenBack& told) {
  StoreTakenBack whole = told;
  if (const std::optional<RunCut> run = runOf(told.station, told.description)) {
    withRun(whole, run->told);
    removeSettled(run->mark.path());
  }
  tell(whole);
}

StoreTakenBackObserver setStoreTakenBack(StoreTakenBackObserver told) {
  return std::exchange(observer(), std::move(told));
}

}  // namespace rt::db
