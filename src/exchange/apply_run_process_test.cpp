// The start-up's merge killed in each kind of the apply run, and the next
// start merging the staged set again: it ends as a merge never broken off.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/apply_run_testing.h"
#include "exchange/exchange.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/os/listing.h"
#include "shell/startup_exchange.h"

namespace exchange {
namespace {

using rt::db::testing::Signal;
using rt::db::testing::spawn;

class InterruptedMergeTest : public testing::ApplyRunTest {
 protected:
  InterruptedMergeTest() {
    registerRoutines();
    // No pick-up directory: the start merges what an earlier one staged.
    rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", {.exclusive = true}));
    settings.put("NETVER", std::string("T:\\QIRA\\"));
    settings.put("QZVER", std::string("X:\\FEHLT\\"));
    settings.close();
    arrangeStaging(false);
    std::filesystem::copy(station(), day(), std::filesystem::copy_options::recursive);
  }
  std::filesystem::path station() const { return root_.path() / "C" / "QIRA"; }
  std::filesystem::path day() const { return root_.path() / "day"; }
  void restoreDay() {
    std::filesystem::remove_all(station());
    std::filesystem::copy(day(), station(), std::filesystem::copy_options::recursive);
  }
  static void startUp() { shell::startUpExchange("L"); }
  bool stagingErased() { return rt::os::listFiles(std::string(kStaging) + "*.*").empty(); }
};

TEST_F(InterruptedMergeTest, KilledInAnyKindTheNextStartEndsAsIfNeverKilled) {
  // The clock readings while each kind is applied, told by the label the run shows.
  std::map<std::string, std::vector<int>> kinds;
  rt::setClock(std::make_shared<testing::StoppingClock>(0, [&](int reading) {
    const std::string line = screenLine(6);
    if (line.size() > 12) kinds[line.substr(5, 7)].push_back(reading);
  }));
  startUp();
  rt::setClock(clock_);
  ASSERT_TRUE(stagingErased());
  const Tables uninterrupted = stationTables();
  ASSERT_EQ(kinds.size(), 5u);

  for (const auto& [kind, readings] : kinds) {
    const int stop = readings[readings.size() / 2];
    SCOPED_TRACE("killed in " + kind + " at clock reading " + std::to_string(stop));
    restoreDay();
    Signal stopped;
    const pid_t run = spawn([&] {
      rt::setClock(std::make_shared<testing::StoppingClock>(stop, [&](int reading) {
        if (reading == stop) stopped.send();
      }));
      startUp();
      return 0;
    });
    stopped.receive();
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
    ASSERT_FALSE(stagingErased());
    startUp();
    EXPECT_TRUE(stagingErased());
    EXPECT_EQ(stationTables(), uninterrupted);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace exchange
