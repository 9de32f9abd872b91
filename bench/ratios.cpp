/*
 * Runs the registered benchmarks and condenses their timings into one line of ratios per
 * operation. runWithRatios takes the scale out of the arguments, then hands a RatioReporter to the
 * library, which calls it as results come in; the reporter prints the usual console output and
 * keeps the fastest time of each contender. The ratios follow once the benchmarks have finished,
 * and a reported error becomes exit code 1.
 */
#include "ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cases.h"

namespace bench {

namespace {

// Keeps the mean time of every benchmark as it is reported.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) failed_ = true;
      // Aggregates such as mean or median are skipped, and so is a run without iterations, which
      // would divide by zero below.
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      std::string name = run.benchmark_name();
      std::size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      // "Store13Lines/Journal/iterations:40" has slashes at 12 and 20, giving "Store13Lines" and
      // "Journal". Without a second slash, end is npos and substr takes the rest.
      std::size_t end = name.find('/', slash + 1);
      std::string operation = name.substr(0, slash);
      std::string contender = name.substr(slash + 1, end - slash - 1);
      // Has to come before seconds_[operation], which creates the entry. The map sorts by name;
      // this list keeps the order of first report.
      if (seconds_.find(operation) == seconds_.end()) operations_.push_back(operation);
      auto& contenders = seconds_[operation];
      auto it = std::find_if(contenders.begin(), contenders.end(), [&](const auto& c) { return c.name == contender; });
      if (it == contenders.end()) it = contenders.insert(contenders.end(), {contender, 0, 0});
      // Repetitions: the fastest, the one least disturbed by the rest of the machine.
      double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      if (it->runs++ == 0 || seconds < it->seconds) it->seconds = seconds;
    }
  }

  bool failed() const { return failed_; }

  void printRatios() const {
    std::printf("\nRatios: each contender's time / the first one's (above 1: the first is faster)\n");
    for (const std::string& operation : operations_) {
      const auto& contenders = seconds_.at(operation);
      const Contender& first = contenders.front();
      std::printf("  %-16s %s %.1f ms", operation.c_str(), first.name.c_str(), first.seconds * 1e3);
      for (std::size_t i = 1; i < contenders.size(); ++i)
        std::printf("; %s %.1f ms = %.2f", contenders[i].name.c_str(), contenders[i].seconds * 1e3,
                    contenders[i].seconds / first.seconds);
      std::printf("\n");
    }
  }

 private:
  bool failed_ = false;
  std::vector<std::string> operations_;
  struct Contender {
    std::string name;
    double seconds;
    int runs;
  };
  std::map<std::string, std::vector<Contender>> seconds_;
};

}  // namespace

// Takes the first match only and moves the later arguments down one place, so that the library
// does not reject the option as unrecognized.
void takeScale(int& argc, char** argv) {
  const std::string scaleOption = "--scale=";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind(scaleOption, 0) != 0) continue;
    setScale(std::stod(argument.substr(scaleOption.size())));
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    return;
  }
}

int runWithRatios(int argc, char** argv) {
  takeScale(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}

}  // namespace bench
