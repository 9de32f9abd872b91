#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt::db::testing {

// A table a store writes: its name and the index files to read it by, as
// WorkArea::use and openIndex take them.
struct Watched {
  std::string table;
  std::vector<std::string> indexes = {};
};

// Each table as it stands, a store cut off half done included: its records
// not marked deleted, each as the text of
// its fields' values, in record order and then in the order of each index
// file (a walk by an index that misses a record or holds a stale key differs).
using Snapshot = std::map<std::string, std::vector<std::string>>;
Snapshot snapshot(const std::vector<Watched>& tables);

// A store of several records cut off before each of its file writes in turn.
struct CutStore {
  std::vector<Watched> tables;
  // Puts the files back as they were before the store, every table closed.
  std::function<void()> reset;
  // The store, in a child station, as the program makes it; its tables are
  // closed afterwards.
  std::function<void()> store;
  // What comes next at a station once the child is gone (by default a
  // start's settleStores); every table closed afterwards.
  std::function<void()> recover = {};
  // The writes cut at, as writesToCut picks them.
  std::size_t head = 8;
  std::size_t stride = 4;
  // Only the `part`-th of `parts` runs of those cuts, so that a long store's
  // cuts can run side by side as tests of their own.
  std::size_t part = 0;
  std::size_t parts = 1;
  // Instead: the write to cut at after the n-th, until a run gets through.
  std::function<std::size_t(std::size_t)> next = {};
  // The cuts made once more while another station holds these tables (as
  // `tables` names them) open with their index files, as a clerk's open form
  // does: taken back beside it, no index file stays marked, a new opening
  // reads each table as after a cut made alone, and that station reads the
  // same by its own openings. What it keeps the store from cutting off, its
  // appends at a table's end, stays deleted.
  std::vector<std::string> heldElsewhere = {};
  // The cuts made once with each number of such stations from 1 to this.
  std::size_t holders = 1;
};

// The writes to cut a store at, counted from 1, given the file of each of its
// writes in order: each of the first `head`, then every `stride`-th, and
// besides each write that begins a kind (a file written right after another
// for the first time) and the last. A longer store repeats the same kinds of
// writes for each of its records.
std::vector<std::size_t> writesToCut(const std::vector<std::filesystem::path>& written, std::size_t head = 8,
                                     std::size_t stride = 4);

// The `part`-th of `parts` about equal runs of `cuts`, in order.
std::vector<std::size_t> partOf(const std::vector<std::size_t>& cuts, std::size_t part, std::size_t parts);

// Runs the store whole once, then cut before its writes in turn: after each
// cut and the recovery every table is exactly as before the store or exactly
// as after it, no journal is left, and the tables' folders and the journal
// folder hold no file that was there neither before nor after the store. The
// clerk is told of every store that said which it was, and of each index
// file it left marked as built anew. What the recovery would tell the clerk
// is left out; the tables are left as after the store. The number of writes
// the store makes.
std::size_t expectWholeAtEveryWrite(const CutStore& run);

}  // namespace rt::db::testing
