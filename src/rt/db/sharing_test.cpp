// Several processes on one table, as workstations on a shared directory.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/process_testing.h"

namespace rt::db {
namespace {

using testing::exitCode;
using testing::Signal;
using testing::spawn;
using namespace rt::literals;

const Structure kLayout = {{"PID", 'N', 8}, {"NR", 'N', 6}, {"TEXT", 'C', 20}, {"NOTIZ", 'M', 10}};

class SharingTest : public testing::TableTest {
 protected:
  SharingTest() { testing::makeTable(file("T.DBF"), kLayout, {{Value(0), Value(1)}, {Value(0), Value(2)}}); }
  static bool open(WorkArea& table, bool exclusive) {
    OpenOptions options;
    options.exclusive = exclusive;
    return table.use("t", options);
  }
};

TEST_F(SharingTest, ExclusiveOpenAndRecordLocksExcludeOtherProcesses) {
  Signal ready, proceed;
  pid_t child = spawn([&] {
    WorkArea& table = area(10);
    if (!open(table, false) || !table.lock(2)) return 1;
    ready.send();
    proceed.receive();
    table.unlock(2);
    ready.send();
    proceed.receive();
    return 0;
  });
  ready.receive();
  WorkArea& table = area(1);
  EXPECT_FALSE(open(table, true));
  EXPECT_TRUE(netErr());
  ASSERT_TRUE(open(table, false));
  EXPECT_FALSE(table.lock(2));
  EXPECT_TRUE(netErr());
  EXPECT_TRUE(table.lock(1));
  EXPECT_FALSE(table.lockFile());
  proceed.send();
  ready.receive();
  EXPECT_TRUE(table.lock(2));
  EXPECT_FALSE(netErr());
  proceed.send();
  EXPECT_EQ(exitCode(child), 0);
  table.close();
  EXPECT_TRUE(open(table, true));
}

TEST_F(SharingTest, ConcurrentAppendsEndWithEveryRecordAndACorrectHeader) {
  constexpr int kProcesses = 8, kAppends = 2000;
  std::vector<pid_t> children;
  for (int p = 1; p <= kProcesses; ++p) {
    children.push_back(spawn([p] {
      WorkArea& table = area(10);
      if (!open(table, false)) return 1;
      for (int n = 1; n <= kAppends; ++n) {
        while (!table.appendBlank()) std::this_thread::yield();
        table.put("PID", Value(p));
        table.put("NR", Value(n));
        table.unlockAll();
      }
      table.close();
      return 0;
    }));
  }
  for (pid_t child : children) EXPECT_EQ(exitCode(child), 0);

  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, true));
  ASSERT_EQ(table.lastRec(), 2u + kProcesses * kAppends);
  std::set<std::pair<int, int>> seen;
  for (table.goTo(3); !table.eof(); table.skip())
    seen.emplace(static_cast<int>(table.get("PID").num()), static_cast<int>(table.get("NR").num()));
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProcesses * kAppends));
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, kProcesses);
  std::size_t recordLength = 1 + 8 + 6 + 20 + 10;
  EXPECT_EQ(std::filesystem::file_size(file("T.DBF")),
            32 + 4 * 32 + 1 + (2 + kProcesses * kAppends) * recordLength + 1);
}

TEST_F(SharingTest, KilledWriterLeavesEveryCommittedRecordIntact) {
  for (int round = 0; round < 4; ++round) {
    Signal committed;
    pid_t child = spawn([&] {
      WorkArea& table = area(10);
      if (!open(table, round % 2 == 1)) return 1;
      for (int n = 1;; ++n) {
        if (!table.appendBlank()) return 2;
        table.put("NR", Value(n));
        table.put("TEXT", Value("Satz " + std::to_string(n)));
        table.put("NOTIZ", Value::memo(std::string(100 + n % 900, static_cast<char>('a' + n % 26))));
        table.commit();
        table.unlockAll();
        committed.send();
      }
    });
    for (int i = 0; i < 10 + 15 * round; ++i) committed.receive();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    WorkArea& table = area(1);
    ASSERT_TRUE(open(table, false));
    ASSERT_GE(table.lastRec(), static_cast<RecNo>(2 + 10 + 15 * round));
    int n = 0;
    for (table.goTo(3); !table.eof() && n < 10 + 15 * round; table.skip()) {
      ++n;
      ASSERT_EQ(table.get("NR").num(), n);
      ASSERT_EQ(trimRight(table.get("TEXT").text()), "Satz " + std::to_string(n));
      ASSERT_EQ(table.get("NOTIZ").text(), std::string(100 + n % 900, static_cast<char>('a' + n % 26)));
    }
    EXPECT_EQ(n, 10 + 15 * round);
    table.close();
    ASSERT_TRUE(open(table, true));
    table.goTop();
    table.skip(2);
    while (!table.eof()) {
      table.deleteRecord();
      table.skip();
    }
    table.pack();
    table.close();
  }
}

// The end position is no record: a lock there holds nothing, and above all
// not the record the next append of another station takes.
TEST_F(SharingTest, ALockAtTheEndLeavesAppendsElsewhereFree) {
  Signal go;
  pid_t child = spawn([&] {
    go.receive();
    WorkArea& other = area(10);
    if (!open(other, false)) return 1;
    for (int i = 0; i < 3; ++i) {
      if (!other.appendBlank()) return 2;
      other.unlockAll();
    }
    return 0;
  });
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  table.goBottom();
  table.skip();
  ASSERT_TRUE(table.eof());
  EXPECT_TRUE(table.lock());
  EXPECT_TRUE(table.lock(3));
  EXPECT_FALSE(netErr());
  EXPECT_TRUE(table.lockedRecords().empty());
  go.send();
  EXPECT_EQ(exitCode(child), 0);
  EXPECT_EQ(table.lastRec(), 5u);
}

// A walk in record order reads the table a window at a time: another
// station's write further on is met, and a record read again, or locked,
// shows it at once.
TEST_F(SharingTest, AWalkInRecordOrderMeetsWritesAheadAndARecordReadAgainShowsThem) {
  constexpr int kRecords = 3000;  // far more than one window holds
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= kRecords; ++i) rows.push_back({Value(0), Value(i)});
  testing::makeTable(file("W.DBF"), kLayout, rows);
  auto writeElsewhere = [](RecNo record, const char* text) {
    return exitCode(spawn([record, text] {
      WorkArea& other = area(10);
      if (!other.use("w", {.alias = "other"})) return 1;
      other.goTo(record);
      if (!other.lock()) return 2;
      other.put("TEXT", Value(text));
      other.commit();
      return 0;
    }));
  };
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("w"));
  table.goTop();
  table.skip();
  ASSERT_EQ(writeElsewhere(2, "wieder gelesen"), 0);
  ASSERT_EQ(writeElsewhere(3, "gesperrt"), 0);
  ASSERT_EQ(writeElsewhere(kRecords - 1, "weiter hinten"), 0);
  table.skip(0);
  EXPECT_EQ(trimRight(table.get("TEXT").text()), "wieder gelesen");
  table.skip();
  ASSERT_TRUE(table.lock());
  EXPECT_EQ(trimRight(table.get("TEXT").text()), "gesperrt");
  table.unlockAll();
  std::string met;
  for (; !table.eof(); table.skip())
    if (table.recNo() == static_cast<RecNo>(kRecords - 1)) met = trimRight(table.get("TEXT").text());
  EXPECT_EQ(met, "weiter hinten");
}

// What another station writes shows to a station that has read the table
// before: a record written over, and records appended far past the table's
// length when it was first read.
TEST_F(SharingTest, ReadsMeetWritesAndAppendsOfAnotherStationFarPastTheFirstRead) {
  const Structure wide = {{"NR", 'N', 6}, {"A", 'C', 250}, {"B", 'C', 250}, {"C", 'C', 250}, {"D", 'C', 250}};
  testing::makeTable(file("B.DBF"), wide, {{Value(1), Value("erster")}});
  constexpr int kAppended = 1500;  // about 1.5 MB
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("b"));
  table.goTop();
  ASSERT_EQ(trimRight(table.get("A").text()), "erster");
  ASSERT_EQ(exitCode(spawn([] {
              WorkArea& other = area(10);
              if (!other.use("b", {.alias = "other"})) return 1;
              if (!other.lock()) return 2;
              other.put("A", Value("neu"));
              other.unlockAll();
              for (int i = 2; i <= kAppended + 1; ++i) {
                if (!other.appendBlank()) return 3;
                other.put("NR", Value(i));
                other.put("D", Value("Satz " + std::to_string(i)));
              }
              other.commit();
              return 0;
            })),
            0);
  table.goTo(1);
  EXPECT_EQ(trimRight(table.get("A").text()), "neu");
  table.goBottom();
  EXPECT_EQ(table.recNo(), static_cast<RecNo>(kAppended + 1));
  EXPECT_EQ(trimRight(table.get("D").text()), "Satz " + std::to_string(kAppended + 1));
  long sum = 0;
  for (table.goTop(); !table.eof(); table.skip()) sum += static_cast<long>(table.get("NR").num());
  EXPECT_EQ(sum, static_cast<long>(kAppended + 1) * (kAppended + 2) / 2);
}

// Another program cuts a table under a station that walks it: a restore
// copying an older, shorter table over it, or a share that loses the table's
// end. The station meets the damage as a read of the file would, and opens
// the table again as it finds it then.
TEST_F(SharingTest, ATableCutShortByAnotherProgramDuringAWalkIsReportedAsDamaged) {
  constexpr int kRecords = 3000;
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= kRecords; ++i) rows.push_back({Value(0), Value(i)});
  const std::filesystem::path backup = file("T.DBF");
  const std::filesystem::path walked = file("W.DBF");
  struct Case {
    const char* what;
    std::function<void()> cut;
    std::string walk;        // the walk's complaint, the record it met past the end as N
    std::string afterwards;  // the reopening's complaint, or its record count
  };
  const Case cases[] = {
      {"restore of a shorter copy",
       [&] { std::filesystem::copy_file(backup, walked, std::filesystem::copy_options::overwrite_existing); },
       std::string("Tabelle beschädigt: Satz N fehlt, die Datei hat nur 2 Sätze"_cp850), "2"},
      {"end lost", [&] { std::filesystem::resize_file(walked, 32 + 4 * 32 + 1 + 100 * 45); },
       std::string("Tabelle beschädigt: Satzzahl größer als die Datei"_cp850),
       std::string("Tabelle beschädigt: Satzzahl größer als die Datei"_cp850)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::makeTable(walked, kLayout, rows);
    WorkArea& table = area(1);
    ASSERT_TRUE(table.use("w"));
    for (table.goTop(); table.recNo() < kRecords / 2; table.skip()) ASSERT_FALSE(table.eof());
    ASSERT_EQ(exitCode(spawn([&] {
                c.cut();
                return 0;
              })),
              0);
    std::string complaint;
    try {
      for (; !table.eof(); table.skip()) table.get("NR");
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Data);
      complaint = error.description();
    }
    EXPECT_EQ(std::regex_replace(complaint, std::regex("Satz [0-9]+ "), "Satz N "), c.walk);
    table.close();
    std::string afterwards;
    try {
      if (table.use("w")) afterwards = std::to_string(table.lastRec());
    } catch (const Error& error) {
      afterwards = error.description();
    }
    EXPECT_EQ(afterwards, c.afterwards);
    table.close();
  }
}

// Another program copies a shorter table over one a station shows, and leaves
// its index: each record number past the copy's end that the station meets
// then, moving through the index or locking it, is told as the damaged table
// it is, naming the table.
TEST_F(SharingTest, RecordsPastTheEndOfAShorterCopyAreToldAsDamage) {
  constexpr int kRecords = 3000;
  testing::installExpressions({{"text", [] { return current().get("TEXT"); }}});
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= kRecords; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "%05d", i);
    rows.push_back({Value(0), Value(i), Value(key)});
  }
  const std::filesystem::path shown = file("W.DBF");
  struct Case {
    const char* what;
    std::function<void(WorkArea&)> meet;
    RecNo missing;
  };
  const Case cases[] = {
      {"to the last", [](WorkArea& table) { table.goBottom(); }, kRecords},
      {"to the next", [](WorkArea& table) { table.skip(); }, kRecords / 2 + 1},
      {"to the last, counted since",
       [](WorkArea& table) {
         EXPECT_EQ(table.lastRec(), 2u);
         table.goBottom();
       },
       kRecords},
      {"a lock of the record it stands on", [](WorkArea& table) { static_cast<void>(table.lock()); }, kRecords / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::makeTable(shown, kLayout, rows);
    WorkArea& table = area(1);
    ASSERT_TRUE(table.use("w", {.exclusive = true}));
    table.createIndex("xw", "text");
    table.close();
    ASSERT_TRUE(table.use("w", {.indexes = {"xw"}}));
    table.goTo(kRecords / 2);
    ASSERT_EQ(exitCode(spawn([&] {
                std::filesystem::copy_file(file("T.DBF"), shown, std::filesystem::copy_options::overwrite_existing);
                return 0;
              })),
              0);
    try {
      c.meet(table);
      ADD_FAILURE() << "nothing told";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Data);
      EXPECT_EQ(error.description(), std::string("Tabelle beschädigt: Satz "_cp850) + std::to_string(c.missing) +
                                         std::string(" fehlt, die Datei hat nur 2 Sätze"_cp850));
      EXPECT_EQ(error.file(), shown.string());
    }
    table.close();
  }
}

// A process that ends with a table still open closes it on the way out: its
// records and the header's count and date are there.
// A station that meets another's brief hold waits asleep, shows the wait once
// it can be seen, and when it lasts too long asks whether to wait again; a No
// is told already, so no error box shows it a second time.
TEST_F(SharingTest, AWaitForAnotherStationsBriefHoldSleepsIsShownAndAsksAgain) {
  const struct {
    const char* name;
    int heldMs;
    int patienceMs;
    std::vector<bool> answers;
    bool asks;
    bool locked;
    bool shown;
    int severity;
  } cases[] = {
      {"a moment", 100, 3000, {}, true, true, false, 0},
      {"long enough to be seen", 900, 3000, {}, true, true, true, 0},
      {"past the patience, waited again", 1500, 500, {true, true, true, true}, true, true, true, 0},
      {"past the patience, given up", 1500, 500, {false}, true, false, true, 1},
      {"past the patience, nobody to ask", 1500, 500, {}, false, false, true, 2},
  };
  const std::chrono::milliseconds patience = lockPatience();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> told;
    std::size_t asked = 0;
    LockWait wait;
    // Told again each second: only the changes count here.
    wait.told = [&](const LockWaiting* waiting) {
      if (told.empty() || told.back() != (waiting != nullptr)) told.push_back(waiting != nullptr);
    };
    if (c.asks) wait.again = [&](const LockWaiting&) { return asked < c.answers.size() && c.answers[asked++]; };
    const LockWait before = setLockWait(wait);
    setLockPatience(std::chrono::milliseconds(c.patienceMs));
    os::File index = os::File::openOrCreate(file("T.NTX"));
    Signal holding;
    const pid_t other = spawn([&] {
      os::File held = os::File::open(file("T.NTX"), os::File::Access::ReadWrite);
      if (!held.tryLock(lockBase(), 1, true)) return 1;
      holding.send();
      std::this_thread::sleep_for(std::chrono::milliseconds(c.heldMs));
      return 0;
    });
    holding.receive();
    const std::clock_t cpu = std::clock();
    const auto start = std::chrono::steady_clock::now();
    int severity = 0;
    try {
      lockBriefly(index, true);
      unlockBriefly(index);
    } catch (const Error& failure) {
      EXPECT_EQ(failure.kind(), Error::Kind::Lock);
      severity = failure.severity();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double used = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_EQ(exitCode(other), 0);
    EXPECT_EQ(severity, c.severity);
    EXPECT_EQ(severity == 0, c.locked);
    const std::vector<bool> shownThenGone{true, false};
    EXPECT_EQ(told, c.shown ? shownThenGone : std::vector<bool>{});
    EXPECT_LT(used, 0.1 + wall / 4) << "busy while waiting";
    setLockWait(before);
  }
  setLockPatience(patience);
}

using TablesAtExit = testing::TableTest;

TEST_F(TablesAtExit, AreClosedWithWhatTheyHold) {
  const std::string path = file("T.DBF").string();
  pid_t child = spawn([&] {
    WorkArea& table = area(1);
    createTable(path, kLayout);
    if (!table.use(path, {.exclusive = true}) || !table.appendBlank()) return 1;
    table.put("NR", Value(7));
    std::exit(0);
    return 2;
  });
  EXPECT_EQ(exitCode(child), 0);
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use(path));
  EXPECT_EQ(table.lastRec(), 1u);
  EXPECT_EQ(table.get("NR").num(), 7);
  table.close();
}

}  // namespace
}  // namespace rt::db
