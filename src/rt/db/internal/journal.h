#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/db/internal/journal_file.h"
#include "rt/db/settings.h"
#include "rt/db/transaction.h"
#include "rt/db/workarea.h"
#include "rt/os/file.h"

namespace rt::db {

// Where the journals of the data directory (the default directory) lie.
struct JournalPlace {
  // The data directory as the program names it, and on the host.
  std::string drive;
  std::filesystem::path directory;
  std::filesystem::path folder;
};
const JournalPlace& journalPlace();

// The ending of a RunMark's file in the journal folder.
inline constexpr std::string_view kRunEnding = ".LFD";

// A name for a new file of the journal folder, with the extension.
std::string journalFileName(std::string_view extension);

// A table or index file as a journal names it: below the data directory
// by its name there, else by its drive path, else as the host has it.
std::string journalName(const std::filesystem::path& file);
// A file by its journal name as the clerk is told of it: a drive path.
std::string shownName(const std::string& name);

// The journal of the store that runs in this process (Transaction). The work
// areas tell it of their writes, unlocks and closes while it runs:
//  - before a record's first change in the store, its image as it stands goes
//    into the journal, which is on the disk before the record changes; a
//    record appended is appended deleted and named as appended, so that
//    taking it back deletes it again, or cuts it off at the table's end
//    where no other station holds the table;
//  - a record changed keeps its lock, and a table written through an opening
//    that is closed stays open aside, until the store's end, so that no other
//    station changes what the store may have to take back;
//  - at its end everything written is handed to the disk and then the journal
//    is removed: from there on the store is whole. Taken back, each record
//    gets its image again through the normal write, index files included.
class Journal {
 public:
  static Journal* running();
  static void begin(std::string description);
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  void beforeWrite(WorkArea& area);
  // Before a table file is written: the journal's entries on the disk first.
  void barrier();
  void beforeAppend(const WorkArea& area);
  // Before a table the store makes (its file written beside, `made`) takes
  // its name `table`: named, so that taking the store back removes it.
  void creating(const std::filesystem::path& table, const os::File& made, const Structure& structure);
  void appended(WorkArea& area, RecNo record, std::string_view image);
  // Whether the release waits for the end of the store; it is then done there.
  bool keepsLock(const WorkArea& area, RecNo record);
  // Whether the opening still holds the lock from an earlier release: taken
  // again, it asks nothing of the file.
  bool holdsKeptLock(const WorkArea& area, RecNo record) const {
    return keptLocks_.contains({area.openingId(), record});
  }
  bool keepsFileLock(const WorkArea& area);
  // Whether the store changed a record of the area's table.
  bool changed(const WorkArea& area) const;
  // Whether the area's opening, closed, stays open aside until the end.
  bool keepsOpen(const WorkArea& area) const;
  void putAside(WorkArea& area);
  // The name an opening made in the store was opened by, with what the name
  // stood for then; the table of one kept aside that was opened by a name.
  void opened(const WorkArea& area, std::string openedAs) { names_[area.openingId()] = std::move(openedAs); }
  const std::filesystem::path* keptAs(const std::string& openedAs) const;
  // The opening of the table kept aside goes back into the area; false when
  // none is, or when an exclusive open is asked of one that is shared.
  bool takeUp(WorkArea& area, const std::filesystem::path& table, bool exclusive);

  // A store taken back, here or by a start after its station was cut off:
  // the records it appended at the table's end (`appended`, by number, as
  // the journal holds them) that stand there still deleted and blank leave
  // the table with their index keys, and a table it made (`created`) is
  // removed when nothing else is left in it. Only where this opening, without
  // locks, can hold the table alone (another may be reading those records),
  // and not past a record of another store. True when the table was removed
  // and the area closed.
  static bool giveBackEnd(WorkArea& area, const std::map<RecNo, std::string_view>& appended, bool created);
  // The memo file of a table the store made, which goes into place before
  // the table: it goes too, when the table is gone or never came.
  static void removeMadeMemo(const std::filesystem::path& table);

  // While the store writes what it held onto its tables' files.
  bool handingOver() const { return handingOver_; }
  // Its file, once it has one.
  const std::filesystem::path& path() const { return path_; }

  // The store made whole and ended; an Error, the store still running, when
  // it cannot be.
  void commit();
  // The store taken back and ended; an Error when it cannot be, the journal
  // left for whoever settles it next. As the program ends, the locks this
  // station holds on the store's tables go too, so that nothing keeps its
  // appends from being cut off. The records it appended that stay all the
  // same, deleted and blank, by table (Transaction::appendsLeft).
  std::vector<std::pair<std::string, std::size_t>> rollBack(bool programEnds = false);
  // A store begun inside this one ended without being made whole: this one
  // cannot be either.
  void spoil() { spoilt_ = true; }

 private:
  struct Table {
    os::File::Identity identity;
    JournalTable named;
  };
  struct Change {
    std::uint64_t opening;
    RecNo record;
    std::string image;
    bool appended;
  };

  explicit Journal(std::string description) : description_(std::move(description)) {}
  // The table of a writing area, its entry (or one for indexes it did not
  // name yet) added to `entries`.
  std::uint16_t tableOf(const WorkArea& area, std::string& entries);
  void note(const WorkArea& area, RecNo record, std::string image, std::string entries, bool appended);
  void write(const std::string& entries, bool now);
  void writePending();
  void create();
  void close();
  void handToDisk();
  // Taken back, the records it appended at a table's end go, and a table it
  // made, as a start takes back a store cut off (giveBackEnd); those that
  // stay are counted by table.
  std::vector<std::pair<std::string, std::size_t>> giveBackEnds(bool programEnds);
  void remove();
  // The locks it kept to its end let go.
  void releaseKept();
  // The run-time state of the store released: kept locks, openings aside.
  void finish();

  std::string description_;
  std::optional<os::File> file_;
  std::filesystem::path path_;
  std::uint64_t end_ = 0;
  // The entries it holds besides its header and marks, where its count mark
  // stands, and whether that says the count (closed).
  std::uint32_t entries_ = 0;
  std::uint64_t markAt_ = 0;
  bool closed_ = false;
  std::string pending_;
  static constexpr std::size_t kPendingBytes = 256 * 1024;
  bool unsynced_ = false;
  // Whether its folder holds its name on the disk.
  bool named_ = false;
  std::vector<Table> tables_;
  // The tables it made, whose folders go to the disk with its tables.
  std::map<std::uint16_t, std::filesystem::path> created_;
  // Openings that wrote, to their table, and how many index files they had then.
  std::map<std::uint64_t, std::pair<std::uint16_t, std::size_t>> openings_;
  std::set<std::pair<std::uint16_t, RecNo>> noted_;
  std::vector<Change> changes_;
  std::set<std::pair<std::uint64_t, RecNo>> keptLocks_;
  std::set<std::uint64_t> keptFileLocks_;
  std::vector<int> aside_;
  std::map<std::uint64_t, std::string> names_;
  bool undoing_ = false;
  bool handingOver_ = false;
  bool spoilt_ = false;
};

// The running store's barrier, for the tables' files.
void beforeTableWrite();

// No store runs in this process for the scope: what is written in it
// belongs to none.
class JournalPause {
 public:
  JournalPause();
  ~JournalPause();
  JournalPause(const JournalPause&) = delete;
  JournalPause& operator=(const JournalPause&) = delete;

 private:
  Journal* paused_;
};

// Before an open, a lock or an append of `table`: the stores that stations
// were cut off in, in the data directory, are taken back first, so that no
// station reads them half done or writes over them. False when one that
// changed the table cannot be taken back now.
[[nodiscard]] bool settleBefore(const std::filesystem::path& table);

// A journal of this process's own store: made (named before it is), and left
// in its folder, not taken back, for whoever settles it next.
void journalMade(const std::filesystem::path& journal);
void journalLeft(const std::filesystem::path& journal);

// The program is told of a store a station cut off left (setStoreTakenBack),
// the run cut off around it included.
void tellStoreTakenBack(const StoreTakenBack& told);

// The journal's lock is the open lock of its file, held by its store alive.
bool holdJournal(os::File& file);

// The station whose live store names the waited-for file, and the store's
// description, into `waiting`; left empty when none does. Unless `naming`, the
// one store running stands for it, whose journal may not name what it has
// begun to change yet.
void findHoldingStore(LockWaiting& waiting, bool naming = false);

}  // namespace rt::db
