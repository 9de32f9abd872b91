#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::db {

class WorkArea;

// A store of several records, whole or not at all whatever write it is cut
// at. While it lives, every write to a table belongs to it (a change made
// before it and not written yet included): before a record's first change its
// image goes into a journal in the data directory (the default directory),
// on the disk before the record changes; a new record is appended deleted and
// goes live with its first write. A record it changed stays locked, and a
// table it wrote stays open, until its end, so that no other station writes
// what it may have to take back.
//
// commit() hands every write to the disk and then removes the journal: from
// there on the store is whole. Ended without commit (a fault, a refusal, the
// program ending), it takes itself back from its journal: each record gets
// its image again through the normal write, index files included. A station
// cut off leaves its journal, which whoever next opens, locks or appends to
// a table of that data directory, or settleStores at the start, takes back
// first.
//
// One opened while another runs is part of it: the outer one makes both
// whole, and cannot once an inner one ended without commit.
class Transaction {
 public:
  // `description` tells the clerk which store it was: "Rechnung zu Auftrag 4711".
  explicit Transaction(std::string description);
  // Not committed: taken back. A failure to take it back leaves the journal
  // for whoever settles it next.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // An Error when the writes cannot be handed to the disk: the store is then
  // taken back (an Error of that when it cannot be).
  void commit();
  // Taken back now; an Error when it cannot be, the journal left as above.
  // The records it appended at a table's end are cut off, and a table it
  // made removed, where this station holds nothing else of the table and no
  // other station holds it.
  void rollBack() { takeBack(false); }
  // Taken back as the program ends: the locks this station holds on the
  // store's tables go with it.
  void rollBackAtEnd() { takeBack(true); }
  // Whether it could not be taken back: whoever settles its journal next does.
  [[nodiscard]] bool leftBehind() const { return leftBehind_; }
  // Taken back, the records it appended that stand still in a table, deleted
  // and blank, since the table was in use (another station had it open, or
  // this one held a record of it) and they could not be cut off: each table
  // (its drive path) with their number.
  [[nodiscard]] const std::vector<std::pair<std::string, std::size_t>>& appendsLeft() const { return appendsLeft_; }

 private:
  void takeBack(bool programEnds);

  bool inner_;
  bool ended_ = false;
  bool leftBehind_ = false;
  std::vector<std::pair<std::string, std::size_t>> appendsLeft_;
};

// Whether a Transaction runs in this process: a write that must belong to a
// store (a record's change and its tracking) asks it.
[[nodiscard]] bool storeRunning();

// A run of several steps that takes nothing back (a check run, each of whose
// packs and index builds is whole by itself): while it lives, a mark in the
// journal folder says so. A station cut off in it leaves the mark, which the
// next start tells (StoreTakenBack::runCut) and removes, once it has built
// anew the index files the run left marked (markIndexesOutOfDate).
class RunMark {
 public:
  explicit RunMark(const std::string& description);
  // Ended, also by a fault: the mark goes.
  ~RunMark();
  RunMark(const RunMark&) = delete;
  RunMark& operator=(const RunMark&) = delete;

 private:
  friend void markIndexesOutOfDate(const WorkArea& table, const std::vector<std::string>& indexes);
  void beforeChangeWithout(const WorkArea& table, const std::vector<std::filesystem::path>& indexes);

  struct File;
  std::unique_ptr<File> mark_;
};

// A store whose station was cut off, as it was taken back.
struct StoreTakenBack {
  std::string description;
  // The station's computer name, and when the store began: "15.03.2024 10:12".
  std::string station;
  std::string started;
  // Each table (its drive path) with the number of records given back their
  // image, a record the store had appended (within the table's count) deleted
  // again or cut off. All none: it was cut off before it changed a table.
  std::vector<std::pair<std::string, std::size_t>> records;
  // A replacement of files (replaceFiles) is finished instead: `records`
  // names each file put in place, with 1.
  bool finished = false;
  // Its journal is damaged (or ends short of what its store wrote before any
  // table), or does not fit its tables: nothing is given back
  // (each table named may hold part of the store, as the station left it;
  // description and station are empty when its header does not read), and
  // the journal is kept at `keptAt` (a drive path) for whoever puts them right.
  bool damaged = false;
  std::string keptAt = {};
  // Damaged, whether it may have named tables besides those in `records`.
  bool moreTables = false;
  // The index files built anew on the way, which a writer cut off had left
  // half changed (drive paths); told with the store, not each on its own.
  std::vector<std::string> indexesRebuilt = {};
  // A RunMark's run cut off: what its steps did stands. Alone (`records` empty), or
  // with the store of the same description cut off in it.
  bool runCut = false;
  // The records it had appended that stay, deleted and blank, since another
  // station had the table open (as Transaction::appendsLeft).
  std::vector<std::pair<std::string, std::size_t>> appendsLeft = {};
  // Another station settled it, and when ("15.03.2024 10:14"): told to the
  // station cut off at its next start, that station's clerk not having seen it.
  std::string takenBy = {};
  std::string takenAt = {};
};

// Told of each store taken back that a station cut off had left; the program
// says so. Returns the observer it replaces.
using StoreTakenBackObserver = std::function<void(const StoreTakenBack&)>;
StoreTakenBackObserver setStoreTakenBack(StoreTakenBackObserver observer);

// Takes back the stores that stations cut off left in the data directory
// (the default directory); those a live station is at are left to it. Then
// tells of this station's stores that another station took back.
void settleStores();

// For the scope, nothing is settled: a look at the tables as a station cut
// off left them, which writes nothing on their account.
class NoSettling {
 public:
  NoSettling();
  ~NoSettling();
  NoSettling(const NoSettling&) = delete;
  NoSettling& operator=(const NoSettling&) = delete;

 private:
  bool before_;
};

// A store whose journal waits in the data directory's journal folder: its
// station was cut off in it, and the next start or opening of one of its
// tables takes it back; or a live station is at it still.
struct StoreWaiting {
  std::string description;
  std::string station;
  std::string started;
  // Its tables (drive paths), as far as its journal names them.
  std::vector<std::string> tables;
  bool live = false;
  // Its journal is damaged: the start keeps it aside and gives back nothing.
  bool damaged = false;
};
// Read from the journals, which stay as they are.
std::vector<StoreWaiting> storesWaiting();

// At the program's normal end, its tables closed: this station's list of
// scratch files goes from the journal folder, with any file it names still there.
void removeOwnScratchList();

// The normal end of any program on the tables (the program, a tool): every
// table written and closed, then the scratch list goes as above. An Error when
// a table cannot be written; the list then stays for the next start.
void closeAtEnd();

}  // namespace rt::db
