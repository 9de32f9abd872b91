// The cost of an index key against the cost of reading the records it is built
// from: an index build evaluates the key once for every record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cases.h"
#include "ratios.h"
#include "rt/db/db.h"
#include "rt/expr/expr.h"

namespace {

int records() { return bench::scaled(1'000'000); }
// Ten characters: six for the number, then RN, KENNZ and ZEILE with their widths of 1, 1 and 2.
constexpr const char* kKey = "str(auftrnr,6,0) + rn + kennz + zeile";

// The order lines of a million cases' worth of lines, made once per run.
rt::db::WorkArea& orderLines() {
  // The table is filled once and stays open in area 3 for the benchmarks that follow.
  static rt::db::WorkArea* area = [] {
    rt::expr::install();
    std::string table = (bench::benchDirectory() / "auftr.dbf").string();
    rt::db::createTable(table, {{"AUFTRNR", 'N', 6, 0},
                                {"KENNZ", 'C', 1, 0},
                                {"ZEILE", 'C', 2, 0},
                                {"BEZEICH", 'C', 40, 0},
                                {"BETRAG", 'N', 10, 2},
                                {"RN", 'C', 1, 0}});
    rt::db::WorkArea& lines = bench::openExclusive(3, table);
    for (int i = 0; i < records(); ++i) {
      // Nobody else can append to a table open exclusively.
      static_cast<void>(lines.appendBlank());
      lines.put(1, rt::Value(i / 12 + 1));
      lines.put(2, rt::Value(i % 3 == 0 ? "1" : "2"));
      lines.put(3, rt::Value(std::to_string(i % 12 + 1)));
      lines.put(4, rt::Value("Eichensarg, Innenausstattung"));
      lines.put(5, rt::Value(1234.5));
      lines.put(6, rt::Value(i % 4 == 0 ? "A" : " "));
    }
    lines.commit();
    // The key names its fields without an area, so this one is made the selected area before a
    // benchmark evaluates the key.
    rt::db::select(3);
    return &lines;
  }();
  return *area;
}

// Fetches the key's four fields in the key's order without evaluating it, the baseline for
// ReadRecordsAndEvaluateKey. DoNotOptimize keeps the compiler from dropping reads whose results go
// unused.
void ReadRecords(benchmark::State& state) {
  rt::db::WorkArea& lines = orderLines();
  for (auto _ : state) {
    for (lines.goTop(); !lines.eof(); lines.skip()) {
      benchmark::DoNotOptimize(lines.get(1));
      benchmark::DoNotOptimize(lines.get(6));
      benchmark::DoNotOptimize(lines.get(2));
      benchmark::DoNotOptimize(lines.get(3));
    }
  }
  state.SetItemsProcessed(state.iterations() * records());
}

void ReadRecordsAndEvaluateKey(benchmark::State& state) {
  rt::db::WorkArea& lines = orderLines();
  auto key = rt::expr::compile(kKey);
  for (auto _ : state)
    for (lines.goTop(); !lines.eof(); lines.skip()) benchmark::DoNotOptimize(key->evaluate());
  state.SetItemsProcessed(state.iterations() * records());
}

// Stays on the first record and evaluates as often as there are records, so that the time per item
// leaves out the walk through the table.
void EvaluateKeyOnOneRecord(benchmark::State& state) {
  rt::db::WorkArea& lines = orderLines();
  lines.goTop();
  auto key = rt::expr::compile(kKey);
  for (auto _ : state)
    for (int i = 0; i < records(); ++i) benchmark::DoNotOptimize(key->evaluate());
  state.SetItemsProcessed(state.iterations() * records());
}

void CompileKey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::expr::compile(kKey));
}

BENCHMARK(ReadRecords)->Name("Key1M/ReadRecords")->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateKeyOnOneRecord)->Name("Key1M/EvaluateKey")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecordsAndEvaluateKey)->Name("Key1M/ReadAndEvaluate")->Unit(benchmark::kMillisecond);
BENCHMARK(CompileKey);

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
