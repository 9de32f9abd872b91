// Appending a million case-like records and reading them all back, beside
// SQLite with the same columns (the appends in one transaction).
#include <benchmark/benchmark.h>

#include "cases.h"
#include "ratios.h"

namespace {

// Times the engine and SQLite at two jobs: appending records and reading back every field of a
// stored table. The append functions build their table inside the timed loop, while the scans open
// theirs, or prepare their statement, once before it. Both engine functions work through area 1
// and close it before they return, so the next one finds it free.
rt::db::WorkArea& open(const std::string& table) { return bench::openExclusive(1, table); }

// Run at two sizes: the memory at the end should not grow with the records.
void EngineAppend(benchmark::State& state) {
  const std::string table = (bench::benchDirectory() / "append.dbf").string();
  for (auto _ : state) {
    rt::db::createTable(table, bench::caseLayout());
    rt::db::WorkArea& area = open(table);
    bench::appendCases(area, bench::scaled(static_cast<int>(state.range(0))));
    // Read before the close, so that memory held by the open table counts.
    state.counters["RSS_MB"] = bench::residentMegabytes();
    area.close();
  }
  state.SetItemsProcessed(state.iterations() * bench::scaled(static_cast<int>(state.range(0))));
}

void SqliteAppend(benchmark::State& state) {
  for (auto _ : state) {
    sqlite3* db = bench::openSqlite(bench::benchDirectory() / "append.sqlite");
    bench::insertCases(db, bench::scaled(static_cast<int>(state.range(0))));
    state.counters["RSS_MB"] = bench::residentMegabytes();
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * bench::scaled(static_cast<int>(state.range(0))));
}

void EngineScan(benchmark::State& state) {
  rt::db::WorkArea& area = open(bench::caseTable());
  for (auto _ : state) {
    long records = 0;
    // Field numbers start at 1, SQLite's columns at 0. DoNotOptimize keeps the compiler from
    // dropping reads whose values nobody uses.
    for (area.goTop(); !area.eof(); area.skip(), ++records)
      for (int field = 1; field <= area.fieldCount(); ++field) benchmark::DoNotOptimize(area.get(field));
    state.SetItemsProcessed(records);
  }
  state.counters["RSS_MB"] = bench::residentMegabytes();
  area.close();
}

void SqliteScan(benchmark::State& state) {
  sqlite3_stmt* select = nullptr;
  // Prepared outside the loop, so parsing the SQL is not timed.
  sqlite3_prepare_v2(bench::caseDatabase(), "SELECT * FROM cases", -1, &select, nullptr);
  for (auto _ : state) {
    long records = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      ++records;
      benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
      // SELECT * ties these numbers to the table's column order: 0 and 10 are read as integers, 8
      // as a double, the other eight as text.
      for (int column = 1; column < 8; ++column) benchmark::DoNotOptimize(sqlite3_column_text(select, column));
      benchmark::DoNotOptimize(sqlite3_column_double(select, 8));
      benchmark::DoNotOptimize(sqlite3_column_text(select, 9));
      benchmark::DoNotOptimize(sqlite3_column_int(select, 10));
    }
    // Rewinds the statement; the next iteration steps from the first row again.
    sqlite3_reset(select);
    state.SetItemsProcessed(records);
  }
  state.counters["RSS_MB"] = bench::residentMegabytes();
  sqlite3_finalize(select);
}

// Arg arrives as state.range(0), and Iterations(1) fixes the append loop at a single pass.
BENCHMARK(EngineAppend)->Name("Append100k/Engine")->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SqliteAppend)->Name("Append100k/Sqlite")->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EngineAppend)->Name("Append1M/Engine")->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SqliteAppend)->Name("Append1M/Sqlite")->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EngineScan)->Name("Scan1M/Engine")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteScan)->Name("Scan1M/Sqlite")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
