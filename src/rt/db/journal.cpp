#include "rt/db/internal/journal.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <utility>

#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/this_process.h"
#include "rt/db/internal/dbf_storage.h"
#include "rt/db/internal/held_indexes.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/order.h"
#include "rt/db/internal/storage.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"

namespace rt::db {

namespace {

using namespace rt::literals;

// Never destroyed at exit: the tables closed then may still ask for it.
Journal*& runningJournal() {
  static Journal* journal = nullptr;
  return journal;
}

// The area that holds an opening now, in its own place or aside.
WorkArea* holderOf(std::uint64_t opening) {
  for (int number = 1; number <= kAreaCount; ++number)
    if (area(number).isOpen() && area(number).openingId() == opening) return &area(number);
  return nullptr;
}

template <class Visit>
void forEachOpen(const Visit& visit) {
  for (int number = 1; number <= kAreaCount; ++number)
    if (area(number).isOpen()) visit(area(number));
}

}  // namespace

std::string journalName(const std::filesystem::path& file) {
  const JournalPlace& place = journalPlace();
  const std::filesystem::path below = file.lexically_relative(place.directory);
  if (!below.empty() && *below.begin() != "..") {
    std::string name = utf8ToCp850(below.generic_string());
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }
  if (std::optional<std::string> drive = os::drivePathOf(file)) return *drive;
  return utf8ToCp850(file.string());
}

std::string shownName(const std::string& name) {
  return os::driveLetter(name) || name.starts_with("/") ? name : journalPlace().drive + name;
}

std::string journalFileName(std::string_view extension) {
  static std::mt19937_64 numbers;
  // A child forked from this process would draw the same names.
  static int seeded = 0;
  if (seeded != thisProcess()) {
    seeded = thisProcess();
    numbers.seed(std::random_device{}());
  }
  static const char* const digits = "0123456789ABCDEF";
  std::string name;
  for (std::uint64_t value = numbers(); name.size() < 16; value >>= 4) name += digits[value & 15];
  return name + std::string(extension);
}

// Asked before every lock: found anew only when the drives or the default
// directory changed.
const JournalPlace& journalPlace() {
  static JournalPlace place;
  static std::optional<std::uint64_t> found;
  if (found == os::pathChanges()) return place;
  place.drive = os::defaultDirectory();
  place.directory = os::hostPath(place.drive);
  place.folder = place.directory / "JOURNAL";
  found = os::pathChanges();
  return place;
}

bool holdJournal(os::File& file) { return lockOpen(file, true); }

JournalPause::JournalPause() : paused_(std::exchange(runningJournal(), nullptr)) {}

JournalPause::~JournalPause() { runningJournal() = paused_; }

Journal* Journal::running() { return runningJournal(); }

void Journal::begin(std::string description) { runningJournal() = new Journal(std::move(description)); }

std::uint16_t Journal::tableOf(const WorkArea& area, std::string& entries) {
  auto opening = openings_.find(area.openingId());
  if (opening != openings_.end() && opening->second.second == area.orders_.size()) return opening->second.first;
  const os::File::Identity identity = area.storage_->identity();
  // One it made stands under its own name: another put in a table's place is that table.
  auto table = std::find_if(tables_.begin(), tables_.end(), [&](const Table& t) {
    return t.identity == identity && (!t.named.created || t.named.name == journalName(area.storage_->path()));
  });
  const bool fresh = table == tables_.end();
  if (fresh) {
    JournalTable named;
    named.id = static_cast<std::uint16_t>(tables_.size());
    named.name = journalName(area.storage_->path());
    named.recordLength = static_cast<std::uint32_t>(area.storage_->recordLength());
    named.layout = layoutSum(area.storage_->structure());
    table = tables_.insert(tables_.end(), {identity, named});
  }
  JournalTable added{table->named.id, table->named.name, {}, table->named.recordLength, table->named.layout};
  for (const auto& order : area.orders_) {
    const std::string index = journalName(order->path());
    std::vector<std::string>& known = table->named.indexes;
    if (std::find(known.begin(), known.end(), index) != known.end()) continue;
    known.push_back(index);
    added.indexes.push_back(index);
  }
  if (fresh || !added.indexes.empty()) {
    entries += tableEntry(added);
    ++entries_;
  }
  openings_[area.openingId()] = {table->named.id, area.orders_.size()};
  return table->named.id;
}

void Journal::beforeWrite(WorkArea& area) {
  if (undoing_) return;
  std::string entries;
  const std::uint16_t table = tableOf(area, entries);
  if (noted_.contains({table, area.recNo_})) {
    if (!entries.empty()) write(entries, true);
    return;
  }
  std::string image(area.storage_->recordLength(), ' ');
  area.storage_->read(area.recNo_, image.data());
  note(area, area.recNo_, std::move(image), std::move(entries), false);
}

// Named before its new record reaches its file: a store cut off right after
// is found with the table, whose records past the count it then cuts off.
void Journal::beforeAppend(const WorkArea& area) {
  std::string entries;
  tableOf(area, entries);
  if (!entries.empty()) write(entries, true);
}

void Journal::creating(const std::filesystem::path& table, const os::File& made, const Structure& structure) {
  JournalTable named;
  named.id = static_cast<std::uint16_t>(tables_.size());
  named.name = journalName(table);
  for (const FieldSpec& field : structure) named.recordLength += static_cast<std::uint32_t>(field.width);
  ++named.recordLength;
  named.layout = layoutSum(structure);
  named.created = true;
  tables_.push_back({made.identity(), named});
  created_[named.id] = table;
  ++entries_;
  write(tableEntry(named) + createdMark(named), true);
}

// A shared table's new record is on its file at once, blank and deleted as it
// is taken back: its image waits with the others, as do those of the changes
// it gets, which reach its file only after the journal.
// Its append mark says that taking it back may cut it off.
void Journal::appended(WorkArea& area, RecNo record, std::string_view image) {
  std::string entries;
  tableOf(area, entries);
  note(area, record, std::string(image), std::move(entries), true);
}

void Journal::note(const WorkArea& area, RecNo record, std::string image, std::string entries, bool appended) {
  const std::uint16_t table = openings_.at(area.openingId()).first;
  const bool names = !entries.empty();
  if (appended) entries += appendMark(tables_[table].named);
  entries += imageEntry({table, record, image});
  ++entries_;
  write(entries, names);
  noted_.insert({table, record});
  changes_.push_back({area.openingId(), record, std::move(image), appended});
}

// Images gather and go to the file in one piece, handed to the disk only
// before a table's file is written: a store whose writes the tables hold to
// its end writes and syncs its journal about once. What names a table goes at
// once, so that a store cut off is found with every table it touched, and told.
void Journal::write(const std::string& entries, bool now) {
  pending_ += entries;
  if (now || pending_.size() >= kPendingBytes) writePending();
}

void Journal::writePending() {
  if (pending_.empty()) return;
  if (file_) {
    file_->writeAt(end_, pending_.data(), pending_.size());
    end_ += pending_.size();
  } else {
    create();
  }
  pending_.clear();
  unsynced_ = true;
}

// Before the store hands its held writes to the tables: the journal says how
// many entries it holds, on the disk with them, and names every table again.
void Journal::close() {
  if (!file_ && pending_.empty()) return;
  for (const Table& table : tables_) pending_ += wholeMark(table.named, entries_);
  const bool made = file_.has_value();
  closed_ = true;
  // Made only now, it is counted as it is made.
  writePending();
  if (!made) return;
  const std::string mark = wholeMark(tables_.front().named, entries_);
  file_->writeAt(markAt_, mark.data(), mark.size());
}

// The journal's name in its folder goes to the disk with its first entries,
// and the marks of the index files the store changes with them.
void Journal::barrier() {
  writePending();
  os::SyncGroup toDisk;
  if (unsynced_) {
    toDisk.add(*file_);
    if (!named_) toDisk.addFolder(path_.parent_path());
  }
  if (!HeldIndexes::handMarks(toDisk) && !unsynced_) return;
  toDisk.run();
  HeldIndexes::marksHanded();
  if (std::exchange(unsynced_, false)) named_ = true;
}

void beforeTableWrite() {
  if (Journal* journal = Journal::running()) journal->barrier();
}

// Made under a name of its own and held before it says anything: a station
// that took it for a dead one's in between finds nothing to take back and
// removes it, and it is made again. Its header, its first table's entry with
// the count mark and the entries pending go in one write. The folder is made
// when the journal cannot be made without it.
void Journal::create() {
  const std::filesystem::path folder = journalPlace().folder;
  std::error_code ec;
  bool madeFolder = false;
  for (;;) {
    path_ = folder / journalFileName(".JNL");
    journalMade(path_);
    os::File file;
    try {
      file = os::File::create(path_);
    } catch (const Error& failure) {
      if (failure.osCode() != ENOENT || std::exchange(madeFolder, true)) throw;
      std::filesystem::create_directories(folder, ec);
      if (ec) throw Error(Error::Kind::File, "JOURNAL", "Ordner nicht angelegt", folder.string());
      continue;
    }
    if (!holdJournal(file) || !stillNamed(file)) continue;
    std::string bytes = headerEntry(description_, stationName(), today().text() + " " + timeText().substr(0, 5));
    const std::size_t first = firstEntryLength(pending_);
    bytes += pending_.substr(0, first);
    markAt_ = bytes.size();
    bytes += wholeMark(tables_.front().named, closed_ ? entries_ : 0);
    bytes += pending_.substr(first);
    try {
      file.writeAt(0, bytes.data(), bytes.size());
    } catch (const Error&) {
      // Left without its header, it would be told as a damaged journal.
      std::filesystem::remove(path_, ec);
      throw;
    }
    end_ = bytes.size();
    file_ = std::move(file);
    return;
  }
}

bool Journal::keepsLock(const WorkArea& area, RecNo record) {
  auto opening = openings_.find(area.openingId());
  if (opening == openings_.end() || !noted_.contains({opening->second.first, record})) return false;
  keptLocks_.emplace(area.openingId(), record);
  return true;
}

bool Journal::keepsFileLock(const WorkArea& area) {
  if (!openings_.contains(area.openingId())) return false;
  keptFileLocks_.insert(area.openingId());
  return true;
}

bool Journal::changed(const WorkArea& area) const {
  const os::File::Identity identity = area.storage_->identity();
  return std::any_of(tables_.begin(), tables_.end(), [&](const Table& table) { return table.identity == identity; });
}

bool Journal::keepsOpen(const WorkArea& area) const {
  return openings_.contains(area.openingId()) || std::find(aside_.begin(), aside_.end(), area.number()) != aside_.end();
}

// Into the highest free area: the program takes its areas from the bottom.
void Journal::putAside(WorkArea& area) {
  if (std::find(aside_.begin(), aside_.end(), area.number()) != aside_.end()) return;
  area.flush();
  int number = kAreaCount;
  while (number > 0 && rt::db::area(number).isOpen()) --number;
  if (number == 0) throw Error(Error::Kind::Limit, "CLOSE", "alle Arbeitsbereiche belegt");
  WorkArea& aside = rt::db::area(number);
  area.moveOpeningTo(aside);
  aside.alias_ = "_ASIDE" + std::to_string(number);
  aside_.push_back(number);
}

const std::filesystem::path* Journal::keptAs(const std::string& openedAs) const {
  for (int number : aside_) {
    const WorkArea& aside = rt::db::area(number);
    if (auto name = names_.find(aside.openingId()); name != names_.end() && name->second == openedAs)
      return &aside.storage_->path();
  }
  return nullptr;
}

bool Journal::takeUp(WorkArea& area, const std::filesystem::path& table, bool exclusive) {
  for (auto it = aside_.begin(); it != aside_.end(); ++it) {
    WorkArea& aside = rt::db::area(*it);
    if (aside.storage_->path() != table || (exclusive && !aside.storage_->exclusive())) continue;
    aside.moveOpeningTo(area);
    aside_.erase(it);
    return true;
  }
  return false;
}

// The journal goes to the disk before the first table file is written, then
// every table with its index files, together; the index files, marked as
// changing from the store's first change of them, are then let go.
void Journal::handToDisk() {
  barrier();
  handingOver_ = true;
  struct Over {
    bool& handingOver;
    ~Over() { handingOver = false; }
  } over{handingOver_};
  os::SyncGroup toDisk;
  for (const auto& [opening, table] : openings_)
    if (WorkArea* holder = holderOf(opening)) holder->handToDisk(toDisk);
  HeldIndexes::write(toDisk);
  // A table it made holds its name in its folder only once that is synced.
  for (const auto& [id, table] : created_) toDisk.addFolder(table.parent_path());
  toDisk.run();
  for (const auto& [opening, table] : openings_)
    if (WorkArea* holder = holderOf(opening)) holder->endStoreChanges();
}

// The removal reaches the disk with the folder's next sync (the next store's
// journal) or the system's own within seconds, as a database's rollback
// journal does: a power cut before it takes the store back whole, and says so.
void Journal::remove() {
  if (!file_) return;
  os::removeFile(path_);
  file_.reset();
}

void Journal::commit() {
  if (spoilt_)
    throw Error(Error::Kind::Internal, "COMMIT", std::string("Teil der Speicherung nicht abgeschlossen"_cp850),
                description_);
  forEachOpen([](WorkArea& area) { area.flush(); });
  if (!closed_) close();
  handToDisk();
  // From here the store is whole.
  remove();
  finish();
}

std::vector<std::pair<std::string, std::size_t>> Journal::rollBack(bool programEnds) {
  undoing_ = true;
  std::vector<std::pair<std::string, std::size_t>> left;
  try {
    forEachOpen([](WorkArea& area) { area.dropChange(); });
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
      WorkArea* holder = holderOf(change->opening);
      if (!holder)
        throw Error(Error::Kind::Internal, "ROLLBACK", std::string("Tabelle nicht mehr geöffnet"_cp850), description_);
      holder->restoreRecord(change->record, change->image);
    }
    forEachOpen([](WorkArea& area) { area.readAgain(); });
    handToDisk();
    left = giveBackEnds(programEnds);
    remove();
  } catch (...) {
    // Left, no longer held, for whoever settles it next.
    if (file_) journalLeft(path_);
    file_.reset();
    finish();
    throw;
  }
  finish();
  return left;
}

// Before its journal goes: cut off in between, the next start does it.
std::vector<std::pair<std::string, std::size_t>> Journal::giveBackEnds(bool programEnds) {
  std::map<std::uint16_t, std::map<RecNo, std::string_view>> appended;
  for (const Change& change : changes_)
    if (change.appended) appended[openings_.at(change.opening).first][change.record] = change.image;
  std::vector<std::pair<std::string, std::size_t>> left;
  if (appended.empty() && created_.empty()) return left;
  // Everything written is on its files: the index files are the store's no more.
  HeldIndexes::clear();
  releaseKept();
  const JournalPause noStore;
  std::set<std::uint16_t> done;
  for (const auto& [opening, table] : openings_) {
    WorkArea* holder = holderOf(opening);
    const bool made = created_.contains(table.first);
    const auto own = appended.find(table.first);
    if (!holder || done.contains(table.first) || (!made && own == appended.end())) continue;
    done.insert(table.first);
    // A lock this station holds besides the appended records' keeps the
    // table as it is, unless the program ends.
    for (RecNo record : std::vector<RecNo>(holder->locks_))
      if (programEnds || (own != appended.end() && own->second.contains(record))) holder->unlock(record);
    if (programEnds && holder->fileLocked_) holder->releaseAll();
    const bool alone = holder->locks_.empty() && !holder->fileLocked_;
    if (alone && giveBackEnd(*holder, own == appended.end() ? std::map<RecNo, std::string_view>{} : own->second, made))
      continue;
    if (own == appended.end()) continue;
    // Another station had the table open, or this one held a record of it.
    const RecNo count = holder->storage_->refreshCount();
    const auto standing = static_cast<std::size_t>(std::count_if(
        own->second.begin(), own->second.end(), [count](const auto& record) { return record.first <= count; }));
    if (standing > 0) left.emplace_back(shownName(tables_[table.first].named.name), standing);
  }
  // A table it made and did not open, or only began to make.
  for (const auto& [id, table] : created_) {
    if (done.contains(id)) continue;
    if (!os::present(table)) {
      removeMadeMemo(table);
      continue;
    }
    WorkArea& area = rt::db::area(freeArea());
    OpenOptions options;
    options.alias = "_MADE" + std::to_string(area.number());
    if (area.use(table.string(), options) && !giveBackEnd(area, {}, true)) area.close();
  }
  return left;
}

bool Journal::giveBackEnd(WorkArea& area, const std::map<RecNo, std::string_view>& appended, bool created) {
  Storage& storage = *area.storage_;
  if ((appended.empty() && !created) || !storage.holdAlone()) return false;
  const std::filesystem::path table = storage.path();
  {
    const Storage::HeldAlone alone(storage);
    const RecNo count = storage.refreshCount();
    RecNo first = count + 1;
    std::string image(storage.recordLength(), ' ');
    for (; first > 1; --first) {
      const auto own = appended.find(first - 1);
      if (own == appended.end()) break;
      storage.read(first - 1, image.data());
      if (image != own->second) break;
    }
    if (first <= count) area.cutEnd(first);
    if (!created || first > 1) return false;
    // Gone while no one else can have it open.
    os::removeFile(table);
  }
  area.close();
  removeMadeMemo(table);
  return true;
}

void Journal::removeMadeMemo(const std::filesystem::path& table) {
  std::error_code ec;
  std::filesystem::remove(memoPath(table), ec);
  os::flushFolder(table.parent_path());
}

void Journal::releaseKept() {
  endLocksKeptToStoreEnd();
  // Neighbouring records let go in one release: a record taken again since
  // stays locked and parts them.
  for (auto it = keptLocks_.begin(); it != keptLocks_.end();) {
    const auto [opening, first] = *it;
    WorkArea* holder = holderOf(opening);
    RecNo count = 0;
    for (; it != keptLocks_.end() && *it == std::pair(opening, first + count); ++it, ++count)
      if (holder && holder->isLocked(first + count)) break;
    if (count == 0) {
      ++it;
      continue;
    }
    if (!holder) continue;
    try {
      holder->storage_->unlockRecords(first, count);
    } catch (const Error&) {
    }
  }
  keptLocks_.clear();
  for (std::uint64_t opening : keptFileLocks_) {
    WorkArea* holder = holderOf(opening);
    if (!holder || holder->fileLocked_) continue;
    try {
      holder->storage_->unlockFile();
      for (RecNo record : holder->locks_) static_cast<void>(holder->storage_->lockRecord(record));
    } catch (const Error&) {
    }
  }
  keptFileLocks_.clear();
}

void Journal::finish() {
  const std::unique_ptr<Journal> ending(std::exchange(runningJournal(), nullptr));
  HeldIndexes::clear();
  releaseKept();
  for (int number : aside_) {
    try {
      area(number).close();
    } catch (const Error&) {
    }
  }
}

}  // namespace rt::db
