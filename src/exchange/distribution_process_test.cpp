// The distribution killed after taking the head office's set and after each
// file of each site, and run beside a workstation that records: every site
// ends with every triple once.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "exchange/distribution.h"
#include "exchange/distribution_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/os/listing.h"
#include "shell/startup_exchange.h"
#include "shell/transfer_set.h"
#include "shell/workstations.h"

namespace exchange {
namespace {

using rt::db::testing::Signal;
using rt::db::testing::spawn;
using Strings = std::vector<std::string>;

class InterruptedDistributionTest : public testing::DistributionTest {
 protected:
  InterruptedDistributionTest() {
    for (int number : {1, 2}) record(number);
    std::filesystem::copy(office(), day(), std::filesystem::copy_options::recursive);
  }
  std::filesystem::path office() const { return root_.path() / "M"; }
  std::filesystem::path day() const { return root_.path() / "day"; }
  void restoreDay() {
    std::filesystem::remove_all(office());
    std::filesystem::copy(day(), office(), std::filesystem::copy_options::recursive);
  }
  std::map<std::string, Strings> sites() {
    std::map<std::string, Strings> sets;
    for (std::string_view site : shell::distributionSites()) sets[std::string(site)] = set(pickUp(site));
    sets["head office"] = set(std::string(kOffice));
    return sets;
  }
  // A whole run: the last clock reading under each progress line that
  // begins with `prefix`.
  std::map<std::string, int> lastReadings(std::string_view prefix = {}) {
    std::map<std::string, int> lastReading;
    rt::setClock(std::make_shared<testing::StoppingClock>(0, [&](int reading) {
      const std::string line = rt::trim(screenLine(6));
      if (!line.empty() && line.starts_with(prefix)) lastReading[line] = reading;
    }));
    ZumAbholen();
    rt::setClock(clock_);
    return lastReading;
  }
  // A run on the day's tables, killed at clock reading `stop`.
  void killedAt(int stop) {
    restoreDay();
    Signal stopped;
    const pid_t run = spawn([&] {
      rt::setClock(std::make_shared<testing::StoppingClock>(stop, [&](int reading) {
        if (reading == stop) stopped.send();
      }));
      ZumAbholen();
      return 0;
    });
    stopped.receive();
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
  }
};

TEST_F(InterruptedDistributionTest, KilledAfterTheSetIsTakenOrAnyFileWrittenTheNextRunDeliversEachTripleOnce) {
  // The set taken, then each file of each site written.
  const std::map<std::string, int> lastReading = lastReadings();
  const std::map<std::string, Strings> uninterrupted = sites();
  ASSERT_EQ(uninterrupted.at("head office"), Strings{});
  ASSERT_EQ(lastReading.size(), 1 + 3 * shell::transferFiles().size());

  for (const auto& [line, stop] : lastReading) {
    SCOPED_TRACE("killed after \"" + line + "\" at clock reading " + std::to_string(stop));
    killedAt(stop);
    readAndEnter();
    ZumAbholen();
    EXPECT_EQ(sites(), uninterrupted);
    if (HasFailure()) break;
  }
}

// Killed at each file it writes into a site's pick-up directory, the
// distribution leaves a set that says it is incomplete: the site's start-up
// tells so and takes none of it; the next run finishes the set and its mark goes.
TEST_F(InterruptedDistributionTest, KilledWhileWritingASiteTheSitesStartTellsTheSetIncomplete) {
  const std::string site(shell::distributionSites()[0]);
  const std::map<std::string, int> lastReading = lastReadings("Verteilen nach " + pickUp(site));
  const std::map<std::string, Strings> uninterrupted = sites();
  ASSERT_EQ(lastReading.size(), shell::transferFiles().size());
  rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", {.exclusive = true}));
  settings.put("NETVER", std::string("T:\\QIRA\\"));
  settings.put("QZVER", std::string(kOffice) + site + "\\");
  settings.close();

  for (const auto& [line, stop] : lastReading) {
    SCOPED_TRACE("killed after \"" + line + "\" at clock reading " + std::to_string(stop));
    killedAt(stop);
    const Strings left = set(pickUp(site));

    Strings said;
    readAndEnter();  // transfer
    console_.look([&] { said = {rt::trim(screenLine(5)), rt::trim(screenLine(6))}; });
    readAndEnter(2);  // the notice (no second one), keep the connection
    shell::startUpExchange("L");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(said, (Strings{"Die Zentrale hat ihre Daten nicht vollständig nach QZ gebracht!",
                             "Der Satz T-Dateien in QZ ist unvollständig und wird nicht übernommen."}));
    EXPECT_EQ(set(pickUp(site)), left) << "nothing taken";
    EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\QZ\\tbest.dbf")) << "nothing staged";

    rt::memvars().set("cNetver", std::string(kOffice));
    readAndEnter();
    ZumAbholen();
    EXPECT_EQ(sites(), uninterrupted);
    EXPECT_FALSE(shell::PickUpLock(pickUp(site)).deliveryPending());
    if (HasFailure()) break;
  }
}

TEST_F(InterruptedDistributionTest, TriplesRecordedMeanwhileGoWithThisRunOrTheNextOnce) {
  // The retries of the exclusive opens wait for real: the recorder holds a
  // table for a moment only.
  const rt::Waiter counting = rt::setWaiter([](int hundredths) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * hundredths));
    return false;
  });
  const pid_t recorder = spawn([this] {
    for (int number = 10; number < 16; ++number) recordWaiting(number);
    return 0;
  });
  ZumAbholen();
  const int recorded = rt::db::testing::exitCode(recorder);
  rt::setWaiter(counting);
  ASSERT_EQ(recorded, 0);
  ZumAbholen();
  for (std::string_view site : shell::distributionSites()) {
    Strings delivered = set(pickUp(site));
    std::sort(delivered.begin(), delivered.end());
    Strings expected = setOf({1, 2, 10, 11, 12, 13, 14, 15});
    if (site == shell::distributionSites()[1]) expected = setOf({90, 1, 2, 10, 11, 12, 13, 14, 15});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(delivered, expected) << site;
  }
  EXPECT_EQ(set(std::string(kOffice)), Strings{});
}

}  // namespace
}  // namespace exchange
