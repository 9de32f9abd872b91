// The distribution killed after taking the head office's set and after each
// file of each site, and run again: every site ends with every triple once.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/distribution.h"
#include "exchange/distribution_testing.h"
#include "rt/console/keys.h"
#include "rt/db/process_testing.h"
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
};

TEST_F(InterruptedDistributionTest, KilledAfterTheSetIsTakenOrAnyFileWrittenTheNextRunDeliversEachTripleOnce) {
  // The last clock reading under each progress line: the set taken, then
  // each file of each site written.
  std::map<std::string, int> lastReading;
  rt::setClock(std::make_shared<testing::StoppingClock>(0, [&](int reading) {
    const std::string line = rt::trim(screenLine(6));
    if (!line.empty()) lastReading[line] = reading;
  }));
  ZumAbholen();
  rt::setClock(clock_);
  const std::map<std::string, Strings> uninterrupted = sites();
  ASSERT_EQ(uninterrupted.at("head office"), Strings{});
  ASSERT_EQ(lastReading.size(), 1 + 3 * shell::transferFiles().size());

  for (const auto& [line, stop] : lastReading) {
    SCOPED_TRACE("killed after \"" + line + "\" at clock reading " + std::to_string(stop));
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
    console_.press(rt::console::key::Enter);
    ZumAbholen();
    EXPECT_EQ(sites(), uninterrupted);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace exchange
