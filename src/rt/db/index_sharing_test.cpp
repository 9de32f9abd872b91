// Index files shared by several processes: a reader beside a writer, and a
// writer killed while it updates an index.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/process_testing.h"

namespace rt::db {
namespace {

using testing::exitCode;
using testing::Signal;
using testing::spawn;

// Even numbers for the records that stay, odd ones for those the writer
// appends and moves, so that both share every page.
constexpr int kStable = 300;

std::string keyOf(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "K%05d", number);
  return text;
}

class IndexSharingTest : public testing::TableTest {
 protected:
  IndexSharingTest() {
    testing::installExpressions({{"key", [] { return current().get("KEY"); }}});
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= kStable; ++i) rows.push_back({Value(keyOf(2 * i))});
    testing::makeTable(file("T.DBF"), {{"KEY", 'C', 8}, {"TEXT", 'C', 30}}, rows);
    WorkArea& table = area(1);
    EXPECT_TRUE(table.use("t", {.exclusive = true}));
    table.createIndex("xkey", "key");
    table.close();
  }
  static bool open(WorkArea& table, bool exclusive) {
    return table.use("t", {.exclusive = exclusive, .indexes = {"xkey"}});
  }
  // Appends a record and moves an appended one, as a workstation does.
  static void change(WorkArea& table, std::mt19937& random) {
    auto oddKey = [&] { return Value(keyOf(2 * static_cast<int>(random() % (kStable + 1)) + 1)); };
    if (!table.appendBlank()) return;
    table.put("KEY", oddKey());
    table.unlockAll();
    RecNo moved = kStable + 1 + random() % (table.lastRec() - kStable);
    table.goTo(moved);
    if (!table.lock()) return;
    table.put("KEY", oddKey());
    table.unlockAll();
  }
};

TEST_F(IndexSharingTest, ReaderWalksAndSeeksWhileAnotherProcessUpdates) {
  Signal started;
  pid_t writer = spawn([&] {
    WorkArea& table = area(10);
    if (!open(table, false)) return 1;
    std::mt19937 random(7);
    started.send();
    for (int i = 0; i < 1500; ++i) change(table, random);
    return 0;
  });
  started.receive();
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  std::mt19937 random(11);
  int walks = 0;
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0 || walks < 3) {
    // Every record that stays comes once and in its place, whatever moves around it.
    std::vector<RecNo> stable;
    for (table.goTop(); !table.eof(); table.skip())
      if (table.recNo() <= kStable) stable.push_back(table.recNo());
    ASSERT_EQ(stable.size(), static_cast<std::size_t>(kStable)) << "walk " << walks;
    for (int i = 0; i < kStable; ++i) ASSERT_EQ(stable[static_cast<std::size_t>(i)], static_cast<RecNo>(i + 1));
    for (int i = 0; i < 20; ++i) {
      int wanted = 1 + static_cast<int>(random() % kStable);
      ASSERT_TRUE(table.seek(Value(keyOf(2 * wanted))));
      ASSERT_EQ(table.recNo(), static_cast<RecNo>(wanted));
    }
    ++walks;
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(table.lastRec(), static_cast<RecNo>(kStable + 1000));
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
}

TEST_F(IndexSharingTest, WriterKilledWhileUpdatingLeavesACorrectOrADamagedFile) {
  int damaged = 0;
  for (int round = 0; round < 8; ++round) {
    const bool exclusive = round % 2 == 1;
    Signal changed;
    pid_t writer = spawn([&] {
      WorkArea& table = area(10);
      if (!open(table, exclusive)) return 1;
      std::mt19937 random(static_cast<unsigned>(round));
      for (;;) {
        // Woken by the signal, this process kills the writer early in its
        // commit or a little later: anywhere in its loop.
        change(table, random);
        changed.send();
        table.commit();
      }
    });
    for (int i = 0; i < 20 + 7 * round; ++i) changed.receive();
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 700 * round));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    WorkArea& table = area(1);
    ASSERT_TRUE(table.use("t"));
    std::vector<std::string> findings = checkIndex(table, file("xkey.NTX"));
    if (!findings.empty()) {
      // Never a wrong answer: only the file as a whole reported damaged.
      ASSERT_EQ(findings.size(), 1u) << findings.front();
      EXPECT_NE(findings.front().find("unterbrochen"), std::string::npos) << findings.front();
      // Holding the table alone, the opening builds it anew.
      table.openIndex("xkey");
      ++damaged;
      EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
    }
    table.close();
  }
  // An exclusive writer has its files marked from its first change to its
  // commit, nearly all the time: most rounds find them marked, four to six
  // of eight as a rule. Under a heavy load more kills land between commits;
  // one marked round is enough for the rebuild to be tried.
  EXPECT_GE(damaged, 1);
}

// Told of every index file rebuilt at its opening, for one test.
class RebuildsTold {
 public:
  RebuildsTold()
      : previous_(setIndexRebuilt(
            [this](const std::filesystem::path& index) { names_.push_back(index.filename().string()); })) {}
  ~RebuildsTold() { setIndexRebuilt(std::move(previous_)); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  IndexRebuilt previous_;
};

// A pack the index does not follow marks it first: cut off before it is
// built anew, it is built anew by its first opening, also while another
// opening keeps the table, and that one takes up the new file.
TEST_F(IndexSharingTest, AnIndexAPackLeftBehindIsRebuiltByItsFirstOpening) {
  RebuildsTold told;
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("t", {.exclusive = true}));
  table.goTo(1);
  table.deleteRecord();
  markIndexesOutOfDate({"xkey"});
  table.pack();
  table.close();

  WorkArea& other = area(2);
  ASSERT_TRUE(other.use("t", {.alias = "other"}));
  ASSERT_TRUE(open(table, false));
  EXPECT_EQ(told.names(), std::vector<std::string>{"xkey.NTX"});
  ASSERT_TRUE(table.seek(Value(keyOf(100))));
  EXPECT_EQ(table.recNo(), 49u);
  EXPECT_FALSE(table.seek(Value(keyOf(2))));
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
  // The others go on with the new file, as the first opening does.
  other.close();
  ASSERT_TRUE(other.use("t", {.alias = "other", .indexes = {"xkey"}}));
  ASSERT_TRUE(other.seek(Value(keyOf(600))));
  EXPECT_EQ(other.recNo(), static_cast<RecNo>(kStable - 1));
  EXPECT_EQ(told.names().size(), 1u);
}

// Told, for one test, when an open index file is being rebuilt and when it is done.
class RebuildingTold {
 public:
  RebuildingTold()
      : previous_(setIndexRebuilding([this](const std::filesystem::path& index, bool done) {
          steps_.push_back(index.filename().string() + (done ? " fertig" : " wird aufgebaut"));
        })) {}
  ~RebuildingTold() { setIndexRebuilding(std::move(previous_)); }
  std::vector<std::string> take() { return std::exchange(steps_, {}); }

 private:
  std::vector<std::string> steps_;
  IndexRebuilding previous_;
};

// A station killed while it writes keys, at any point of the write: the
// stations that hold the table open are told that the index is being rebuilt,
// one of them builds it anew from the table, and all go on with it.
TEST_F(IndexSharingTest, AStationKilledWhileItWritesKeysHoldsNoOtherStationUp) {
  RebuildingTold told;
  WorkArea& reader = area(1);
  ASSERT_TRUE(open(reader, false));
  // The mark, the header, the record; then the old key out, the new one in,
  // the header, the mark cleared with the count.
  const std::size_t kills[] = {4, 5, 7};
  for (std::size_t round = 0; round < std::size(kills); ++round) {
    SCOPED_TRACE(kills[round]);
    const auto moved = static_cast<RecNo>(5 + round);
    const std::string newKey = keyOf(2 * static_cast<int>(round) + 1);
    ASSERT_TRUE(reader.seek(Value(keyOf(100))));
    Signal ready, go;
    pid_t other = spawn([&] {
      WorkArea& table = area(11);
      if (!table.use("t", {.alias = "other", .indexes = {"xkey"}}) || !table.seek(Value(keyOf(200)))) return 1;
      ready.send();
      go.receive();
      std::size_t walked = 0;
      for (table.goTop(); !table.eof(); table.skip()) ++walked;
      if (walked != static_cast<std::size_t>(kStable)) return 2;
      return table.seek(Value(newKey)) && table.recNo() == moved ? 0 : 3;
    });
    ready.receive();
    pid_t writer = spawn([&] {
      WorkArea& table = area(10);
      if (!table.use("t", {.alias = "writer", .indexes = {"xkey"}})) return 1;
      table.goTo(moved);
      if (!table.lock()) return 2;
      table.put("KEY", Value(newKey));
      testing::killBeforeChange(kills[round]);
      table.commit();
      return 0;
    });
    ASSERT_EQ(exitCode(writer), -1);

    ASSERT_TRUE(reader.seek(Value(newKey)));
    EXPECT_EQ(reader.recNo(), moved);
    EXPECT_EQ(told.take(), (std::vector<std::string>{"xkey.NTX wird aufgebaut", "xkey.NTX fertig"}));
    reader.skip();
    EXPECT_EQ(trimRight(reader.get("KEY").text()), keyOf(2 * static_cast<int>(round) + 2));
    go.send();
    EXPECT_EQ(exitCode(other), 0);
    EXPECT_TRUE(told.take().empty());
    EXPECT_TRUE(checkIndex(reader, file("xkey.NTX")).empty());
  }
}

// A walk tests the index for other stations' commits on its way onto each
// page and after each lock, not at each step: a key committed on a page still
// ahead is met, and one beside the cursor once the walker has taken a lock.
TEST_F(IndexSharingTest, AWalkMeetsCommitsOnThePagesAheadAndBesideItAfterALock) {
  auto commitElsewhere = [](int number) {
    return exitCode(spawn([number] {
      WorkArea& table = area(10);
      if (!table.use("t", {.alias = "writer", .indexes = {"xkey"}}) || !table.appendBlank()) return 1;
      table.put("KEY", Value(keyOf(number)));
      table.commit();
      return 0;
    }));
  };
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  table.goTop();
  ASSERT_EQ(commitElsewhere(599), 0);
  std::vector<std::string> keys;
  for (; !table.eof(); table.skip()) keys.push_back(trimRight(table.get("KEY").text()));
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(kStable + 1));
  EXPECT_EQ(keys[kStable - 1], keyOf(599));

  table.goTop();
  ASSERT_EQ(commitElsewhere(3), 0);
  ASSERT_TRUE(table.lock());
  table.skip();
  EXPECT_EQ(trimRight(table.get("KEY").text()), keyOf(3));
  EXPECT_EQ(table.recNo(), static_cast<RecNo>(kStable + 2));
}

// Two stations that opened a table's index files in opposite orders take
// their locks in one order: neither holds the other up.
TEST_F(IndexSharingTest, IndexesOpenedInOppositeOrdersHoldNoStationUp) {
  testing::installExpressions(
      {{"key", [] { return current().get("KEY"); }}, {"text", [] { return current().get("TEXT"); }}});
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("t", {.exclusive = true}));
  table.createIndex("xtext", "text");
  table.close();
  constexpr int kAppends = 300;
  Signal ready, go;
  auto station = [&](std::vector<std::string> indexes, int number) {
    return spawn([&, indexes, number] {
      WorkArea& mine = area(10);
      if (!mine.use("t", {.indexes = indexes})) return 1;
      ready.send();
      go.receive();
      for (int i = 0; i < kAppends; ++i) {
        while (!mine.appendBlank()) std::this_thread::yield();
        mine.put("KEY", Value(keyOf(2 * i + 1)));
        mine.put("TEXT", Value("Station " + std::to_string(number)));
        mine.unlockAll();
      }
      return 0;
    });
  };
  pid_t first = station({"xkey", "xtext"}, 1);
  pid_t second = station({"xtext", "xkey"}, 2);
  ready.receive();
  ready.receive();
  go.send('1');
  go.send('2');
  EXPECT_EQ(exitCode(first), 0);
  EXPECT_EQ(exitCode(second), 0);
  ASSERT_TRUE(table.use("t"));
  ASSERT_EQ(table.lastRec(), static_cast<RecNo>(kStable + 2 * kAppends));
  for (table.goTo(kStable + 1); !table.eof(); table.skip())
    ASSERT_NE(trimRight(table.get("TEXT").text()), "") << "Satz " << table.recNo();
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
  EXPECT_TRUE(checkIndex(table, file("xtext.NTX")).empty());
}

// A key that cannot be made for the new record refuses the append before
// anything is written.
TEST_F(IndexSharingTest, AnAppendWhoseKeyFailsLeavesNoRecord) {
  testing::installExpressions({{"key", [] {
                                  Value key = current().get("KEY");
                                  if (trimRight(key.text()).empty()) throw Error(Error::Kind::Unknown, "KEY", "leer");
                                  return key;
                                }}});
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  table.goTo(5);
  EXPECT_THROW(static_cast<void>(table.appendBlank()), Error);
  EXPECT_EQ(table.lastRec(), static_cast<RecNo>(kStable));
  EXPECT_EQ(table.recNo(), 5u);
  EXPECT_TRUE(table.lockedRecords().empty());
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
}

// Another process builds the index anew while this one has it open, pages
// kept: this one turns to the new file on its next access.
TEST_F(IndexSharingTest, AnIndexRebuiltElsewhereIsTakenUpOnTheNextAccess) {
  Signal go;
  pid_t builder = spawn([&] {
    go.receive();
    // Records the old index never saw, then the index built anew over them.
    WorkArea& other = area(10);
    if (!other.use("t")) return 1;
    for (int i = 0; i < 50; ++i) {
      if (!other.appendBlank()) return 2;
      other.put("KEY", Value(keyOf(2 * i + 1)));
      other.unlockAll();
    }
    other.createIndex("xkey", "key");
    return 0;
  });
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  std::size_t walked = 0;
  for (table.goTop(); !table.eof(); table.skip()) ++walked;
  ASSERT_EQ(walked, static_cast<std::size_t>(kStable));
  ASSERT_TRUE(table.seek(Value(keyOf(300))));
  go.send();
  ASSERT_EQ(exitCode(builder), 0);
  // The cursor goes on from where it stood, in the new file.
  table.skip();
  EXPECT_EQ(trimRight(table.get("KEY").text()), keyOf(302));
  EXPECT_TRUE(table.seek(Value(keyOf(1))));
  walked = 0;
  for (table.goTop(); !table.eof(); table.skip()) ++walked;
  EXPECT_EQ(walked, static_cast<std::size_t>(kStable + 50));
  ASSERT_TRUE(table.appendBlank());
  table.put("KEY", Value(keyOf(999)));
  table.unlockAll();
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
}

// A rebuild of the index cut off before each of its writes in turn, beside a
// station that holds the index open and only pages on by it, opening nothing:
// cut between the old file's "replaced" mark and the new file's rename, the
// holder builds the index itself; at any cut it reads every record once, in
// key order, and no mark stays.
TEST_F(IndexSharingTest, ARebuildCutAtAnyWriteLeavesAStationPagingOnReadingEveryKey) {
  std::size_t betweenMarkAndRename = 0;
  for (std::size_t cut = 1;; ++cut) {
    SCOPED_TRACE("cut before write " + std::to_string(cut));
    Signal holding, go;
    const pid_t holder = spawn(
        [&] {
          WorkArea& table = area(1);
          if (!open(table, false)) return 1;
          std::size_t walked = 0;
          for (table.goTop(); !table.eof(); table.skip()) ++walked;
          holding.send();
          go.receive();
          std::string previous;
          std::vector<RecNo> met;
          try {
            for (table.goTop(); !table.eof(); table.skip()) {
              const std::string key = table.get("KEY").text();
              if (key < previous) return 3;
              previous = key;
              met.push_back(table.recNo());
            }
          } catch (const Error& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 4;
          }
          std::sort(met.begin(), met.end());
          for (std::size_t n = 0; n < met.size(); ++n)
            if (met[n] != n + 1) return 5;
          return met.size() == walked ? 0 : 6;
        },
        std::chrono::seconds(60));
    holding.receive();
    const pid_t builder = spawn([cut] {
      WorkArea& table = area(10);
      if (!table.use("t", {.alias = "builder"})) return 1;
      testing::killBeforeChange(cut);
      table.createIndex("xkey", "key");
      return 0;
    });
    const int built = exitCode(builder);
    if (NtxFile::interruptedKey(file("xkey.NTX"))) ++betweenMarkAndRename;
    go.send();
    EXPECT_EQ(exitCode(holder), 0);
    EXPECT_FALSE(NtxFile::interruptedKey(file("xkey.NTX")));
    if (built == 0 || HasFailure()) break;
    EXPECT_EQ(built, -1);
  }
  EXPECT_EQ(betweenMarkAndRename, 1u);
  WorkArea& table = area(1);
  ASSERT_TRUE(open(table, false));
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
}

// The version in the header repeats every 65,536 updates: an opening that
// slept through exactly that many still sees that its pages are out of date.
TEST_F(IndexSharingTest, AnOpeningThatSleptThroughTheVersionComingRoundSeesTheChange) {
  testing::makeTable(file("K.DBF"), {{"KEY", 'C', 8}}, {{Value(keyOf(2))}, {Value(keyOf(4))}});
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("k"));
  table.createIndex("xk", "key");
  table.close();
  NtxFile sleeper = NtxFile::open(file("xk.NTX"), false);
  ASSERT_EQ(sleeper.entries().size(), 2u);
  const std::string added = keyOf(1) + "  ", passing = keyOf(3) + "  ";
  {
    // Held alone, the writer keeps its pages and header until it is done.
    NtxFile writer = NtxFile::open(file("xk.NTX"), true);
    writer.insert(added, 3);
    for (int i = 0; i < 32767; ++i) {
      writer.insert(passing, 4);
      writer.remove(passing, 4);
    }
    writer.insert(passing, 4);
  }
  std::vector<NtxFile::Entry> entries = sleeper.entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, added);
  EXPECT_EQ(entries[2].key, passing);
}

}  // namespace
}  // namespace rt::db
