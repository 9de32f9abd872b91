// Index files on a million case-like records: building them, exact seeks, a
// walk in key order and key replaces, beside SQLite's indexes on the same
// table and beside a plain std::sort of the same keys (the floor for a build).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "cases.h"
#include "ratios.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/expr/expr.h"

namespace {

int seeks() { return bench::scaled(100'000); }
int replaces() { return bench::scaled(10'000); }

// The name serves as file name and as SQLite index name. SqliteBuild drops by it, so sqliteIndex
// has to create an index of exactly that name.
struct Key {
  const char* name;
  const char* expression;
  const char* sqliteIndex;
};
// The order counts: later benchmarks take kKeys[0] as the case number and kKeys[1] as the name.
// str pads to six characters on the left, so that text order is number order; without the blanks
// 100 would sort before 42.
const Key kKeys[] = {{"xauftrnr", "str(auftrnr,6,0)", "CREATE INDEX IF NOT EXISTS xauftrnr ON cases(auftrnr)"},
                     {"xname", "Upper(name)", "CREATE INDEX IF NOT EXISTS xname ON cases(upper(name))"}};

std::string indexPath(const Key& key) { return (bench::benchDirectory() / key.name).string(); }

sqlite3* database() { return bench::caseDatabase(); }

rt::db::WorkArea& openCases(std::vector<std::string> indexes = {}) {
  rt::expr::install();
  return bench::openExclusive(1, bench::caseTable(), std::move(indexes));
}

// For the benchmarks run without the builds before them.
const bool& indexesBuilt() {
  // Runs once. An index file that EngineBuild left is kept, and IF NOT EXISTS does the same for
  // SQLite. Area 1 is closed at the end, as each benchmark opens it with its own list of indexes.
  static const bool built = [] {
    for (const Key& key : kKeys) {
      if (!std::filesystem::exists(indexPath(key) + ".NTX")) openCases().createIndex(indexPath(key), key.expression);
      bench::execute(database(), key.sqliteIndex);
    }
    rt::db::area(1).close();
    return true;
  }();
  return built;
}

// ru_maxrss is in kilobytes on Linux and is the highest value since the process started, so it
// takes in whatever ran earlier.
double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void EngineBuild(benchmark::State& state, const Key& key) {
  rt::db::WorkArea& area = openCases();
  for (auto _ : state) area.createIndex(indexPath(key), key.expression);
  area.close();
  state.counters["PeakRSS_MB"] = peakMegabytes();
  state.SetItemsProcessed(state.iterations() * bench::caseCount());
}

// Reads its keys through the finished index file, which therefore has to exist: EngineBuild for
// the same key is registered ahead of it. The record number in each pair settles the order of
// equal keys.
void SortBuild(benchmark::State& state, const Key& key) {
  rt::db::WorkArea& area = openCases({indexPath(key)});
  std::vector<std::pair<std::string, rt::db::RecNo>> keys;
  for (area.goTop(); !area.eof(); area.skip()) keys.emplace_back(area.currentKey(), area.recNo());
  area.close();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::pair<std::string, rt::db::RecNo>> sorted = keys;
    // The keys came out of the index sorted, so they are shuffled to give the sort real work, with
    // a fixed seed for the same order each time and the clock stopped.
    std::shuffle(sorted.begin(), sorted.end(), std::mt19937(1));
    state.ResumeTiming();
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * bench::caseCount());
}

void SqliteBuild(benchmark::State& state, const Key& key) {
  sqlite3* db = database();
  for (auto _ : state) {
    state.PauseTiming();
    // Without the drop, IF NOT EXISTS would turn the timed statement into a no-op once the index
    // is there.
    bench::execute(db, (std::string("DROP INDEX IF EXISTS ") + key.name).c_str());
    state.ResumeTiming();
    bench::execute(db, key.sqliteIndex);
  }
  state.SetItemsProcessed(state.iterations() * bench::caseCount());
}

// The fixed seed makes both engines look for the same cases in the same order. Each index lies
// below caseCount(), so its number is in the table as long as no replace has run.
std::vector<int> seekIndexes() {
  std::mt19937 random(42);
  std::vector<int> indexes(seeks());
  for (int& index : indexes) index = static_cast<int>(random() % bench::caseCount());
  return indexes;
}

void EngineSeek(benchmark::State& state) {
  indexesBuilt();
  rt::db::WorkArea& area = openCases({indexPath(kKeys[0]), indexPath(kKeys[1])});
  std::vector<rt::Value> wanted;
  // Put into the form of the index key before the loop, so that formatting isn't timed.
  for (int index : seekIndexes()) wanted.emplace_back(rt::formatNumber(bench::caseNumber(index), 6, 0));
  long found = 0;
  for (auto _ : state)
    for (const rt::Value& key : wanted) {
      found += area.seek(key, false);
      benchmark::DoNotOptimize(area.get(3));
    }
  // Each pass has to find every key, 300000 hits for three passes at full scale. Otherwise the
  // time would mix hits with misses, and the run is reported as an error.
  if (found != static_cast<long>(state.iterations()) * seeks()) state.SkipWithError("a key was not found");
  area.close();
  state.SetItemsProcessed(state.iterations() * seeks());
}

void SqliteSeek(benchmark::State& state) {
  indexesBuilt();
  sqlite3* db = database();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM cases WHERE auftrnr = ?", -1, &select, nullptr);
  std::vector<int> wanted;
  for (int index : seekIndexes()) wanted.push_back(bench::caseNumber(index));
  long found = 0;
  for (auto _ : state)
    for (int key : wanted) {
      sqlite3_bind_int(select, 1, key);
      if (sqlite3_step(select) == SQLITE_ROW) {
        ++found;
        benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
      }
      sqlite3_reset(select);
    }
  if (found != static_cast<long>(state.iterations()) * seeks()) state.SkipWithError("a key was not found");
  sqlite3_finalize(select);
  state.SetItemsProcessed(state.iterations() * seeks());
}

void EngineWalk(benchmark::State& state) {
  indexesBuilt();
  rt::db::WorkArea& area = openCases({indexPath(kKeys[0])});
  for (auto _ : state) {
    long records = 0;
    // Field 3 is NAME, so the walk reads from the record behind each key and not from the index
    // alone, like the SELECT in SqliteWalk.
    for (area.goTop(); !area.eof(); area.skip(), ++records) benchmark::DoNotOptimize(area.get(3));
    state.SetItemsProcessed(records);
  }
  area.close();
}

void SqliteWalk(benchmark::State& state) {
  indexesBuilt();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(database(), "SELECT name FROM cases ORDER BY auftrnr", -1, &select, nullptr);
  for (auto _ : state) {
    long records = 0;
    for (; sqlite3_step(select) == SQLITE_ROW; ++records) benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
    sqlite3_reset(select);
    state.SetItemsProcessed(records);
  }
  sqlite3_finalize(select);
}

// Random records get new case numbers; both indexes are open, as in the program.
// Each contender's replaces start with nothing left to write, so that it pays
// for its own changes only: the engine's index builds leave their files in the
// page cache (SQLite's commits put its own on the disk), and writing them out
// would otherwise fall into the replaces run next.
std::vector<std::pair<rt::db::RecNo, int>> replacements() {
  std::mt19937 random(5);
  std::vector<std::pair<rt::db::RecNo, int>> changes(replaces());
  // Numbers run from 1 to 999999 to fit six digits, records from 1 to caseCount(). A record may be
  // drawn twice; the later number then stays.
  for (auto& [record, number] : changes) {
    record = static_cast<rt::db::RecNo>(random() % bench::caseCount() + 1);
    number = static_cast<int>(random() % 999999 + 1);
  }
  return changes;
}

void EngineReplace(benchmark::State& state) {
  indexesBuilt();
  rt::db::WorkArea& area = openCases({indexPath(kKeys[0]), indexPath(kKeys[1])});
  auto changes = replacements();
  ::sync();
  for (auto _ : state) {
    for (const auto& [record, number] : changes) {
      area.goTo(record);
      area.put(1, rt::Value(number));
    }
    area.commit();
  }
  area.close();
  state.SetItemsProcessed(state.iterations() * replaces());
}

void SqliteReplace(benchmark::State& state) {
  indexesBuilt();
  sqlite3* db = database();
  sqlite3_stmt* update = nullptr;
  // insertCases filled a fresh table in index order, so rowid n is the same case as the engine's
  // record n.
  sqlite3_prepare_v2(db, "UPDATE cases SET auftrnr = ? WHERE rowid = ?", -1, &update, nullptr);
  auto changes = replacements();
  ::sync();
  for (auto _ : state) {
    // One transaction around all the updates, as the engine commits once; otherwise each update
    // would be a transaction of its own.
    bench::execute(db, "BEGIN");
    for (const auto& [record, number] : changes) {
      sqlite3_bind_int(update, 1, number);
      sqlite3_bind_int(update, 2, static_cast<int>(record));
      sqlite3_step(update);
      sqlite3_reset(update);
    }
    bench::execute(db, "COMMIT");
  }
  sqlite3_finalize(update);
  state.SetItemsProcessed(state.iterations() * replaces());
}

// Registers before main starts. The order matters: the builds leave the indexes that the others
// use, and the replaces come last because they change case numbers in the shared table and
// database, after which seeks could miss their keys.
const bool registered = [] {
  for (const Key& key : kKeys) {
    std::string operation = std::string("Build_") + key.name;
    benchmark::RegisterBenchmark((operation + "/Engine").c_str(), EngineBuild, key)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark((operation + "/Sqlite").c_str(), SqliteBuild, key)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark((operation + "/Sort").c_str(), SortBuild, key)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
  }
  benchmark::RegisterBenchmark("Seek100k/Engine", EngineSeek)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Seek100k/Sqlite", SqliteSeek)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Walk1M/Engine", EngineWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Walk1M/Sqlite", SqliteWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
  // A single pass, since a second one would mostly put numbers that are already there.
  benchmark::RegisterBenchmark("Replace10k/Engine", EngineReplace)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("Replace10k/Sqlite", SqliteReplace)->Unit(benchmark::kMillisecond)->Iterations(1);
  return true;
}();

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
