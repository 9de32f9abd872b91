// The laptop run broken off, by a kill or by an office table that another
// workstation holds, and run again to its end: it ends as a run that was
// never broken off.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/exchange_testing.h"
#include "exchange/laptop_run.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using rt::db::testing::Signal;
using rt::db::testing::spawn;
using Tables = std::map<std::string, std::vector<std::string>>;

class InterruptedRunTest : public testing::LaptopTest {
 protected:
  InterruptedRunTest() {
    arrangeDay();
    keepDay();
    // The readings of each unit the run hands over, told by the progress line it shows first.
    std::string progress;
    rt::setClock(std::make_shared<testing::StoppingClock>(0, [&](int reading) {
      const std::string line = screenLine(6);
      if (line.size() <= kProgressColumn) return;
      if (line.substr(kProgressColumn) != progress) units_.emplace_back();
      progress = line.substr(kProgressColumn);
      units_.back().push_back(reading);
    }));
    typeRemainingAnswers();
    runLaptop();
    rt::setClock(clock_);
    uninterrupted_ = snapshot();
  }
  // The files of the run's tables on both sides, as the day left them: the
  // run writes no others.
  void keepDay() {
    for (const char* drive : {"C", "M"}) {
      std::filesystem::create_directories(day(drive));
      for (const auto& file : std::filesystem::directory_iterator(root_.path() / drive / "QIRA"))
        if (ofTheRun(file.path().stem().string()))
          std::filesystem::copy_file(file.path(), day(drive) / file.path().filename());
    }
  }
  void restoreDay() {
    std::filesystem::remove(root_.path() / "C" / "QIRA" / "ttlauf.dbf");
    for (const char* drive : {"C", "M"})
      for (const auto& file : std::filesystem::directory_iterator(day(drive)))
        std::filesystem::copy_file(file.path(), root_.path() / drive / "QIRA" / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path day(const char* drive) const { return root_.path() / "day" / drive; }
  static bool ofTheRun(const std::string& stem) {
    for (const char* table : {"best", "vbest", "vers", "auftr", "vv"}) {
      const tables::TableSpec& spec = tables::table(table);
      if (rt::lower(stem) == table || rt::lower(stem) == std::string("t") + table) return true;
      for (const tables::IndexSpec& index : spec.indexes)
        if (rt::lower(stem) == rt::lower(index.file)) return true;
    }
    return false;
  }
  // The run again to its end, the prompts it still has answered.
  void runAgain() {
    typeRemainingAnswers();
    runLaptop();
    EXPECT_TRUE(console_.scriptDone());
    const Tables tables = snapshot();
    for (const auto& [table, records] : uninterrupted_) EXPECT_EQ(tables.at(table), records) << table;
  }
  static constexpr std::size_t kProgressColumn = 65;
  std::vector<std::vector<int>> units_;
  Tables uninterrupted_;
};

// Each unit (a triple, or an order-line block) is killed once, in turn:
// while its office part is written, once the office has it and the laptop's
// marks are still to come, and half way through those marks.
TEST_F(InterruptedRunTest, KilledInAnyUnitItEndsAsIfNeverKilled) {
  ASSERT_EQ(units_.size(), 10u);
  for (std::size_t k = 0; k < units_.size(); ++k) {
    const std::vector<int>& unit = units_[k];
    ASSERT_GT(unit.size(), 6u);
    const int stops[] = {unit.front(), unit[unit.size() - 6], unit[unit.size() - 3]};
    const int stop = stops[(k + 2) % 3];
    SCOPED_TRACE("killed in unit " + std::to_string(k + 1) + " at clock reading " + std::to_string(stop));
    restoreDay();
    Signal stopped;
    const pid_t run = spawn([&] {
      rt::setClock(std::make_shared<testing::StoppingClock>(stop, [&](int reading) {
        if (reading == stop) stopped.send();
      }));
      typeRemainingAnswers();
      runLaptop();
      return 0;
    });
    stopped.receive();
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
    runAgain();
    if (HasFailure()) break;
  }
}

TEST_F(InterruptedRunTest, AnOfficeTableHeldElsewhereEndsTheRunAndTheNextRunGoesOnFromThere) {
  const char* const steps[] = {"best", "vbest", "vers", "auftr", "vv"};
  for (int step = 1; step <= 5; ++step) {
    const std::string path = std::string(kOffice) + steps[step - 1];
    SCOPED_TRACE(path);
    restoreDay();
    {
      tables::testing::OtherStation other([&] { return rt::db::area(1).use(path); });
      ASSERT_TRUE(other.holding());
      typeRemainingAnswers(step - 1);
      try {
        runLaptop();
        ADD_FAILURE() << "the run went on";
      } catch (const rt::Error& error) {
        EXPECT_EQ(error.description(), "von einem anderen Arbeitsplatz belegt");
        EXPECT_EQ(error.file(), path);
      }
      EXPECT_TRUE(console_.scriptDone());
    }
    runAgain();
  }
}

}  // namespace
}  // namespace exchange
