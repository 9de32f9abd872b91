// The change recorder with other workstations on the same data directory: one
// killed while it records, two recording at the same time.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "exchange/exchange_testing.h"
#include "exchange/recorder.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"

namespace exchange {
namespace {

using rt::db::RecNo;
using rt::db::testing::Signal;
using rt::db::testing::spawn;

const char* const kFault = "Fehler bei der Datenzusammenstellung! Rufen Sie SOFORT den Programmierer an!";

class RecorderProcessTest : public testing::ExchangeTest {
 protected:
  // Cases first .. last in best, their record numbers kept.
  void addCases(int first, int last) {
    openCases();
    for (int number = first; number <= last; ++number)
      records_[number] = add(1, {{"AUFTRNR", number}, {"NAME", "Fall " + std::to_string(number)}});
    rt::db::closeAll();
  }
  // New cases saved, one after the other, as a workstation does; `saved`
  // hears of each once it is recorded.
  int station(int first, int last, Signal* saved) {
    // A real pause between the open's attempts, and Yes to every "Weitermachen?".
    rt::setWaiter([](int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    });
    console_.press(rt::console::key::Enter, 100000);
    openCases();
    for (int number = first; number <= last; ++number) {
      RecordImage before = SatzGet(1, rt::db::area(1).lastRec() + 1);
      rt::db::Transaction store("Speichern");
      if (!Trckng(1, records_.at(number), before, "B")) return 2;
      store.commit();
      if (saved != nullptr) saved->send();
    }
    return 0;
  }
  // A writer that hands every record of its triples to the disk at once, as
  // a program of another kind might: broken off, it leaves part of a triple.
  static int tornWriter(int first, int last, Signal* saved) {
    rt::db::WorkArea& tracking = rt::db::area(11);
    if (!tracking.use("C:\\QIRA\\tbest", {.exclusive = true})) return 3;
    for (int number = first; number <= last; ++number) {
      for (const char* name : {"", "Fall", "Fall"}) {
        if (!tracking.appendBlank()) return 4;
        tracking.put("AUFTRNR", number);
        if (*name != '\0') tracking.put("NAME", "Fall " + std::to_string(number));
        tracking.commit();
      }
      saved->send();
    }
    return 0;
  }
  // The cases of the triples in tbest, in order; a fault for a triple out of
  // step, or for part of one at the end unless `tail` allows it.
  std::vector<int> recordedCases(bool tail = false) {
    const std::vector<std::string> keys = column("tbest", "AUFTRNR");
    const std::vector<std::string> names = column("tbest", "NAME");
    if (!tail) {
      EXPECT_EQ(keys.size() % 3, 0u);
    }
    std::vector<int> cases;
    for (std::size_t first = 0; first + 2 < keys.size(); first += 3) {
      const std::string name = "Fall " + keys[first];
      EXPECT_EQ(keys[first + 1], keys[first]);
      EXPECT_EQ(keys[first + 2], keys[first]);
      EXPECT_EQ(names[first], "");
      EXPECT_EQ(names[first + 1], name);
      EXPECT_EQ(names[first + 2], name);
      cases.push_back(std::stoi(keys[first]));
    }
    return cases;
  }
  std::map<int, RecNo> records_;
};

// Waits for a station to end by itself; one that hangs is ended and fails.
int exitCode(pid_t pid) {
  for (int waited = 0; waited < 60000; waited += 10) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ADD_FAILURE() << "station hangs";
  return -1;
}

std::vector<int> range(int first, int last) {
  std::vector<int> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

// A station recording with the recorder and, every other round, a writer that
// leaves part of a triple when it is broken off.
TEST_F(RecorderProcessTest, AWriterKilledWhileRecordingLeavesNoTripleOutOfStepAfterTheNextSave) {
  constexpr int kRounds = 4;
  constexpr int kPerRound = 60;
  addCases(1, kRounds * (kPerRound + 1));
  std::mt19937 random(21);
  std::vector<int> expected;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int first = round * (kPerRound + 1) + 1;
    const int last = first + kPerRound - 2;  // the last case of the round is the next save
    Signal saved;
    const bool torn = round % 2 == 1;
    const pid_t other = spawn([&] { return torn ? tornWriter(first, last, &saved) : station(first, last, &saved); });
    const int completed = 5 + static_cast<int>(random() % 15);
    for (int n = 0; n < completed; ++n) saved.receive();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);

    std::vector<int> cases = recordedCases(true);
    const std::size_t before = expected.size();
    ASSERT_GE(cases.size(), before + static_cast<std::size_t>(completed));
    // The saves of the killed station, in order, each once, and nothing else.
    expected.insert(expected.end(), cases.begin() + static_cast<long>(before), cases.end());
    EXPECT_EQ(std::vector<int>(expected.begin() + static_cast<long>(before), expected.end()),
              range(first, first + static_cast<int>(cases.size() - before) - 1));

    openCases();
    const bool broken = records("tbest") % 3 != 0;
    answerBoxes(broken ? 1 : 0);
    RecordImage blank = SatzGet(1, rt::db::area(1).lastRec() + 1);
    rt::db::Transaction store("Speichern");
    EXPECT_TRUE(Trckng(1, records_.at(last + 1), blank, "B"));
    store.commit();
    EXPECT_EQ(shown_, broken ? std::vector<std::string>{kFault} : std::vector<std::string>{});
    shown_.clear();
    rt::db::closeAll();
    expected.push_back(last + 1);
    EXPECT_EQ(recordedCases(), expected);
  }
}

TEST_F(RecorderProcessTest, TwoStationsRecordingAtOnceLoseNoTriple) {
  constexpr int kEach = 25;
  addCases(1, 2 * kEach);
  const pid_t one = spawn([&] { return station(1, kEach, nullptr); });
  const pid_t two = spawn([&] { return station(kEach + 1, 2 * kEach, nullptr); });
  EXPECT_EQ(exitCode(one), 0);
  EXPECT_EQ(exitCode(two), 0);
  std::vector<int> cases = recordedCases();
  std::sort(cases.begin(), cases.end());
  EXPECT_EQ(cases, range(1, 2 * kEach));
  EXPECT_EQ(records("TTFL\\FBEST"), 3 * 2 * kEach);
}

}  // namespace
}  // namespace exchange
