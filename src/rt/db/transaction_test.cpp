// A store of several records, whole or not at all.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/journal_file.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/internal/storage.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/db/store_testing.h"
#include "rt/os/failing_write_testing.h"
#include "rt/os/file.h"

namespace rt::db {
namespace {

using testing::exitCode;
using testing::runAtStation;
using testing::Signal;
using testing::spawn;

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned bytesAt(const std::string& file, std::size_t at, int count) {
  unsigned value = 0;
  for (int k = count - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(file[at + k]);
  return value;
}

// A table file as a reader that goes by the file's size finds it.
struct TableFile {
  static TableFile of(const std::filesystem::path& path) { return {contentsOf(path)}; }
  RecNo count() const { return bytesAt(bytes, 4, 4); }
  std::size_t headerLength() const { return bytesAt(bytes, 8, 2); }
  std::size_t recordLength() const { return bytesAt(bytes, 10, 2); }
  // The records the file has room for, whatever the count.
  RecNo records() const { return static_cast<RecNo>((bytes.size() - headerLength()) / recordLength()); }
  std::string record(RecNo record) const {
    return bytes.substr(headerLength() + (record - 1) * recordLength(), recordLength());
  }
  // The count, its records and the end mark after them, and nothing more.
  bool endsAtCount() const {
    return bytes.size() == headerLength() + count() * recordLength() + 1 && bytes.back() == '\x1A';
  }
  void setCount(RecNo count) {
    for (int k = 0; k < 4; ++k) bytes[4 + k] = static_cast<char>(count >> (8 * k));
  }
  // Every byte but the date of the last change.
  bool sameAs(const TableFile& other) const {
    return bytes.size() == other.bytes.size() && bytes[0] == other.bytes[0] && bytes.substr(4) == other.bytes.substr(4);
  }

  std::string bytes;
};

// Another station that holds the table open, as it stands, until released.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(const char* table) {
    other_ = spawn([this, table] {
      const NoSettling asLeft;
      if (!area(1).use(table)) return 1;
      holding_.send();
      proceed_.receive();
      return 0;
    });
    holding_.receive();
  }
  // The other station's exit code.
  int release() {
    proceed_.send();
    return exitCode(other_);
  }

 private:
  Signal holding_, proceed_;
  pid_t other_ = 0;
};

// What the stations are told of stores taken back, while it lives.
class ToldStores {
 public:
  ToldStores() : previous_(setStoreTakenBack([this](const StoreTakenBack& back) { told.push_back(back); })) {}
  ~ToldStores() { setStoreTakenBack(std::move(previous_)); }
  ToldStores(const ToldStores&) = delete;
  ToldStores& operator=(const ToldStores&) = delete;

  std::vector<StoreTakenBack> told;

 private:
  StoreTakenBackObserver previous_;
};

const Structure kLines = {{"NR", 'N', 4}, {"TEXT", 'C', 12}, {"NOTIZ", 'M', 10}};
const Structure kStock = {{"ART", 'C', 4}, {"BESTAND", 'N', 6}};

constexpr RecNo kLinesBefore = 3;
constexpr RecNo kLinesAppended = 5;

class TransactionTest : public testing::TableTest {
 protected:
  TransactionTest() {
    testing::installExpressions({{"nr", [] { return current().get("NR"); }}});
    testing::makeTable(file("L.DBF"), kLines,
                       {{Value(1), Value("Sarg")}, {Value(2), Value("Decke")}, {Value(3), Value("Kleid")}});
    testing::makeTable(file("S.DBF"), kStock, {{Value("4000"), Value(10)}, {Value("5001"), Value(10)}});
    WorkArea& lines = area(1);
    EXPECT_TRUE(lines.use("L"));
    lines.createIndex("L_NR", "nr");
    lines.close();
    for (const char* name : {"L.DBF", "L.DBT", "L_NR.NTX", "S.DBF"}) {
      std::filesystem::create_directories(file("kept"));
      std::filesystem::copy_file(file(name), file("kept") / name);
    }
  }

  void reset() const {
    closeAll();
    std::filesystem::remove_all(file("JOURNAL"));
    for (const char* name : {"L.DBF", "L.DBT", "L_NR.NTX", "S.DBF"})
      std::filesystem::copy_file(file("kept") / name, file(name), std::filesystem::copy_options::overwrite_existing);
  }

  static const std::vector<testing::Watched>& watched() {
    static const std::vector<testing::Watched> tables = {{"l", {"L_NR"}}, {"s"}};
    return tables;
  }

  static void openLines() {
    OpenOptions options;
    options.indexes = {"L_NR"};
    ASSERT_TRUE(area(1).use("l", options));
  }

  // The lines opened a second time, with their index, in area 3.
  static WorkArea& openLinesAgain() {
    OpenOptions second;
    second.alias = "L2";
    second.indexes = {"L_NR"};
    EXPECT_TRUE(area(3).use("l", second));
    return area(3);
  }

  // An invoice's lines appended, each with its note, at a station of its own
  // that is cut off before its `cutAt`-th change of a file (0: not cut).
  // -1 when it was cut, 0 when it got through.
  static int appendLinesAtStation(std::size_t cutAt) {
    return runAtStation(cutAt, [](std::size_t cutAt) {
      testing::killBeforeChange(cutAt);
      OpenOptions options;
      options.indexes = {"L_NR"};
      if (!area(1).use("l", options)) return 2;
      Transaction transaction("Rechnung 7");
      for (RecNo n = 1; n <= kLinesAppended; ++n) {
        if (!area(1).appendBlank()) return 3;
        area(1).put("NR", Value(static_cast<double>(100 + n)));
        area(1).put("TEXT", Value("Zeile"));
        area(1).put("NOTIZ", Value::memo("Notiz " + std::to_string(n)));
      }
      transaction.commit();
      closeAll();
      return 0;
    });
  }

  // Each record once by the index, the deleted ones too, and each live one
  // found by its key.
  void expectLinesIndexWhole(RecNo count) const {
    const NoSettling asLeft;
    OpenOptions options;
    options.alias = "_CHECK";
    options.indexes = {"L_NR"};
    WorkArea& lines = area(9);
    ASSERT_TRUE(lines.use("l", options));
    std::vector<RecNo> met;
    for (lines.goTop(); !lines.eof(); lines.skip()) met.push_back(lines.recNo());
    std::sort(met.begin(), met.end());
    std::vector<RecNo> all(count);
    for (RecNo record = 1; record <= count; ++record) all[record - 1] = record;
    EXPECT_EQ(met, all);
    for (RecNo record = 1; record <= count; ++record) {
      lines.goTo(record);
      if (lines.deleted()) continue;
      const Value nr = lines.get("NR");
      EXPECT_TRUE(lines.seek(nr)) << "record " << record;
      EXPECT_EQ(lines.recNo(), record);
    }
    lines.close();
  }

  // The store: the lines' part of it (storeLines), then the stock of the
  // first article lowered through an exclusive opening that is closed on the
  // way and taken up again.
  static void store() {
    storeLines();
    for (int pass = 0; pass < 2; ++pass) {
      OpenOptions exclusive;
      exclusive.exclusive = true;
      ASSERT_TRUE(area(2).use("s", exclusive));
      area(2).goTo(1);
      area(2).put("BESTAND", Value(area(2).get("BESTAND").num() - 1));
      area(2).close();
    }
  }

  // A line changed (its key and memo text too), one deleted, two appended.
  static void storeLines() {
    openLines();
    WorkArea& lines = area(1);
    lines.goTo(1);
    ASSERT_TRUE(lines.lock());
    lines.put("NR", Value(7));
    lines.put("NOTIZ", Value::memo("geändert"));
    lines.goTo(2);
    ASSERT_TRUE(lines.lock());
    lines.deleteRecord();
    lines.unlockAll();
    for (int nr : {8, 9}) {
      ASSERT_TRUE(lines.appendBlank());
      lines.put("NR", Value(nr));
      lines.put("TEXT", Value("neu"));
    }
  }

  // This process killed once the store's commit wrote all its tables, before
  // its journal goes.
  static void killOnceTablesWritten() {
    static bool stockWritten = false;
    // The exclusive stock goes to its file only with the held writes.
    os::setChangeHook([](const std::filesystem::path& changed) {
      if (changed.filename() == "S.DBF") stockWritten = true;
      if (stockWritten && changed.extension() == ".JNL") ::kill(::getpid(), SIGKILL);
    });
  }

  // The store at a station killed so; -1 for the kill.
  static int storeCutAtItsEnd(const char* description) {
    return exitCode(spawn([description] {
      killOnceTablesWritten();
      Transaction transaction(description);
      store();
      transaction.commit();
      return 0;
    }));
  }

  testing::Snapshot tables() const { return testing::snapshot(watched()); }

  // `work` at a station of that name; its exit code, -1 when it was killed.
  static int atStation(const char* name, const std::function<int()>& work) {
    return exitCode(spawn([&] {
      setStationName(name);
      return work();
    }));
  }

  // A journal as a station cut off in its store left it.
  void leaveJournal(std::string_view bytes) const {
    std::filesystem::create_directories(file("JOURNAL"));
    os::File journal = os::File::create(file("JOURNAL/0.JNL"));
    journal.writeAt(0, bytes.data(), bytes.size());
    journal.close();
  }

  bool journalLeft() const {
    std::error_code ec;
    return std::filesystem::exists(file("JOURNAL"), ec) && !std::filesystem::is_empty(file("JOURNAL"), ec);
  }
};

TEST_F(TransactionTest, CutAtAnyWriteEveryTableIsAsBeforeOrAsAfter) {
  testing::CutStore run;
  run.tables = watched();
  run.reset = [this] { reset(); };
  run.store = [] {
    Transaction transaction("Test");
    store();
    transaction.commit();
  };
  EXPECT_GT(testing::expectWholeAtEveryWrite(run), 20u);
}

// Cut at any write, index pages and marks included, while another station
// holds the lines open by their index as a clerk's open form does: the
// take-back leaves the index whole and unmarked at once, tells it built anew
// where the cut had left it marked, and the station holding it reads what a
// new opening reads.
TEST_F(TransactionTest, CutAtAnyWriteBesideAStationHoldingTheTableTheIndexIsWholeAtOnce) {
  testing::CutStore run;
  run.tables = {{"l", {"L_NR"}}};
  run.reset = [this] { reset(); };
  run.store = [] {
    Transaction transaction("Rechnung 7");
    storeLines();
    transaction.commit();
  };
  run.head = 1000;
  run.heldElsewhere = {"l"};
  EXPECT_GT(testing::expectWholeAtEveryWrite(run), 10u);
}

// A station killed while it changed a key outside any store leaves the index
// marked. A store at another station that had it open, reading it first,
// builds it anew rather than taking the mark for its own, finds every record
// by its key, and leaves the index whole and unmarked.
TEST_F(TransactionTest, AStoreNeverTakesAnotherStationsMarkForItsOwn) {
  std::size_t marks = 0;
  for (std::size_t cutAt = 1;; ++cutAt) {
    SCOPED_TRACE("cut before change " + std::to_string(cutAt));
    reset();
    Signal holding, proceed;
    const pid_t other = spawn([&] {
      openLines();
      holding.send();
      proceed.receive();
      int rebuilt = 0;
      const IndexRebuilding told =
          setIndexRebuilding([&rebuilt](const std::filesystem::path&, bool done) { rebuilt += done ? 1 : 0; });
      WorkArea& lines = area(1);
      Transaction transaction("Zeile 3");
      for (RecNo record = 1; record <= kLinesBefore; ++record) {
        lines.goTo(record);
        if (!lines.seek(lines.get("NR")) || lines.recNo() != record) return 1;
      }
      if (!lines.lock(3)) return 2;
      lines.goTo(3);
      lines.put("NR", Value(30));
      transaction.commit();
      setIndexRebuilding(told);
      return rebuilt == 1 ? 0 : 3;
    });
    holding.receive();
    const int cut = exitCode(spawn([cutAt] {
      testing::killBeforeChange(cutAt);
      openLines();
      area(1).goTo(1);
      if (!area(1).lock()) return 2;
      area(1).put("NR", Value(7));
      area(1).unlockAll();
      closeAll();
      return 0;
    }));
    const bool marked = NtxFile::interruptedKey(file("L_NR.NTX")).has_value();
    proceed.send();
    const int stored = exitCode(other);
    if (cut == 0) break;
    ASSERT_EQ(cut, -1);
    if (!marked) continue;
    ++marks;
    EXPECT_EQ(stored, 0) << "1: a record not found by its key, 3: the index not built anew";
    EXPECT_FALSE(NtxFile::interruptedKey(file("L_NR.NTX")).has_value());
    expectLinesIndexWhole(kLinesBefore);
    if (HasFailure()) break;
  }
  EXPECT_GT(marks, 0u);
}

// A full disk at any one write of the store, the last ones at its end (the
// tables and the index pages it kept) among them: the store is taken back
// whole, and nothing of it stays, journal included.
TEST_F(TransactionTest, AFullDiskAtAnyWriteTakesTheStoreBackWhole) {
  reset();
  const testing::Snapshot before = tables();
  for (std::size_t n = 1;; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    reset();
    bool stored = true;
    {
      const os::testing::FailingWrite full(n);
      try {
        Transaction transaction("Test");
        store();
        transaction.commit();
      } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Error::Kind::File);
        stored = false;
      }
    }
    closeAll();
    EXPECT_FALSE(journalLeft());
    if (stored) {
      EXPECT_GT(n, 20u);
      break;
    }
    EXPECT_EQ(tables(), before);
    // Its index is any station's file again: a mark found on it is another's
    // cut change, built anew by the next opening that holds the table alone.
    NtxFile::markOutOfDate(file("L_NR.NTX"));
    int rebuilt = 0;
    const IndexRebuilt apart = setIndexRebuilt([&rebuilt](const std::filesystem::path&) { ++rebuilt; });
    openLines();
    setIndexRebuilt(apart);
    closeAll();
    EXPECT_EQ(rebuilt, 1);
    if (HasFailure()) break;
  }
}

TEST_F(TransactionTest, EndedWithoutCommitItIsTakenBackAndCommittedItStays) {
  struct Case {
    const char* name;
    std::function<void()> end;
    bool stays;
  };
  const Case cases[] = {
      {"committed",
       [] {
         Transaction transaction("Test");
         store();
         transaction.commit();
       },
       true},
      {"given up",
       [] {
         Transaction transaction("Test");
         store();
       },
       false},
      {"a fault before its end",
       [] {
         Transaction transaction("Test");
         store();
         area(1).put("NR", Value(123456));
         transaction.commit();
       },
       false},
      {"a store inside it not committed",
       [] {
         Transaction transaction("Test");
         store();
         { Transaction inner("Innen"); }
         transaction.commit();
       },
       false},
  };
  reset();
  const testing::Snapshot before = tables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    try {
      c.end();
    } catch (const Error&) {
    }
    // What the areas show is what is stored.
    EXPECT_EQ(area(1).isOpen() && !area(1).eof() && area(1).get("NR").num() == 9, c.stays);
    closeAll();
    if (c.stays) {
      EXPECT_NE(tables(), before);
      EXPECT_EQ(
          tables().at("l"),
          (std::vector<std::string>{
              "in record order:", "            7.000000|Sarg        |geändert|", "            3.000000|Kleid       ||",
              "            8.000000|neu         ||", "            9.000000|neu         ||",
              "by L_NR.NTX:", "            3.000000|Kleid       ||", "            7.000000|Sarg        |geändert|",
              "            8.000000|neu         ||", "            9.000000|neu         ||"}));
      EXPECT_EQ(tables().at("s")[1], "4000|            8.000000|");
    } else {
      EXPECT_EQ(tables(), before);
    }
    EXPECT_FALSE(journalLeft());
  }
}

// A pack cannot be taken back record by record: refused on a table the store
// changed, done at once on one it did not (a scratch table).
TEST_F(TransactionTest, APackOfATableTheStoreChangedIsRefused) {
  reset();
  OpenOptions exclusive;
  exclusive.exclusive = true;
  testing::makeTable(file("X.DBF"), kStock, {{Value("1")}, {Value("2")}});
  ASSERT_TRUE(area(3).use("x", exclusive));
  area(3).goTo(1);
  area(3).deleteRecord();
  area(3).close();
  Transaction transaction("Test");
  ASSERT_TRUE(area(2).use("s", exclusive));
  area(2).goTo(1);
  area(2).deleteRecord();
  EXPECT_THROW(area(2).pack(), Error);
  ASSERT_TRUE(area(3).use("x", exclusive));
  area(3).pack();
  EXPECT_EQ(area(3).lastRec(), 1u);
}

// Another station may not write what the store may still have to take back;
// what it only locked is free again at once.
TEST_F(TransactionTest, WhatItChangedStaysHeldUntilItsEnd) {
  Signal ready, proceed;
  const pid_t other = spawn([&] {
    WorkArea& lines = area(1);
    if (!lines.use("L")) return 1;
    ready.send();
    proceed.receive();
    OpenOptions exclusive;
    exclusive.exclusive = true;
    const int during = (lines.lock(1) ? 1 : 0) | (lines.lock(2) ? 2 : 0) | (area(2).use("s", exclusive) ? 4 : 0);
    lines.unlockAll();
    area(2).close();
    ready.send();
    proceed.receive();
    const int after = (lines.lock(1) ? 1 : 0) | (area(2).use("s", exclusive) ? 4 : 0);
    return during == 2 && after == 5 ? 0 : 10 + during;
  });
  ready.receive();
  {
    Transaction transaction("Test");
    openLines();
    WorkArea& lines = area(1);
    ASSERT_TRUE(lines.lock(1));
    lines.goTo(1);
    lines.put("TEXT", Value("Eiche"));
    ASSERT_TRUE(lines.lock(2));
    lines.unlockAll();
    OpenOptions exclusive;
    exclusive.exclusive = true;
    ASSERT_TRUE(area(2).use("s", exclusive));
    area(2).goTo(2);
    area(2).put("BESTAND", Value(9));
    area(2).close();
    proceed.send();
    ready.receive();
    transaction.commit();
  }
  proceed.send();
  EXPECT_EQ(exitCode(other), 0);
}

// On a shared network drive every hand-over to the disk costs milliseconds:
// a store costs the same few whatever number of records it changes, and a
// second opening of a table reads what the store wrote before its end.
TEST_F(TransactionTest, AStoreHandsItsWritesToTheDiskAtItsEndWhateverTheirNumber) {
  const auto syncsOfStore = [this](int changed) {
    reset();
    openLines();
    WorkArea& lines = area(1);
    WorkArea& other = openLinesAgain();
    const std::uint64_t before = os::diskSyncs();
    {
      Transaction transaction("Test");
      for (int n = 0; n < changed; ++n) {
        EXPECT_TRUE(lines.appendBlank());
        lines.put("NR", Value(100 + n));
        lines.put("TEXT", Value("neu"));
      }
      lines.goTo(1);
      EXPECT_TRUE(lines.lock());
      lines.put("TEXT", Value("Eiche"));
      lines.commit();
      other.goTo(1);
      EXPECT_EQ(other.get("TEXT").text(), "Eiche       ");
      // The index file the store holds, changed through the second opening too.
      other.goTo(2);
      EXPECT_TRUE(other.lock());
      other.put("NR", Value(50));
      other.commit();
      EXPECT_TRUE(lines.seek(Value(50)));
      EXPECT_EQ(lines.recNo(), 2u);
      transaction.commit();
    }
    const std::uint64_t syncs = os::diskSyncs() - before;
    closeAll();
    EXPECT_TRUE(lines.use("l"));
    EXPECT_EQ(lines.lastRec(), static_cast<RecNo>(3 + changed));
    OpenOptions indexed;
    indexed.indexes = {"L_NR"};
    lines.close();
    EXPECT_TRUE(lines.use("l", indexed));
    EXPECT_TRUE(lines.seek(Value(50)));
    EXPECT_TRUE(lines.seek(Value(100 + changed - 1)));
    return syncs;
  };
  const std::uint64_t few = syncsOfStore(5);
  EXPECT_EQ(syncsOfStore(200), few);
  EXPECT_LE(few, 6u);
}

// What a store asks the system does not grow with its records beyond their
// writes: each table and index file is looked up, opened and locked once,
// and a record lock the store kept is taken again without the file. The
// store changes a key of each record of a table it locked whole, and at each
// record seeks an article by another index, locks it and lowers its stock.
TEST_F(TransactionTest, WhatAStoreAsksTheSystemDoesNotGrowWithItsRecords) {
  testing::installExpressions(
      {{"nr", [] { return current().get("NR"); }}, {"art", [] { return current().get("ART"); }}});
  const auto requestsOfStore = [this](RecNo changed) {
    reset();
    openLines();
    WorkArea& lines = area(1);
    for (RecNo n = 0; n < changed; ++n) {
      EXPECT_TRUE(lines.appendBlank());
      lines.put("NR", Value(static_cast<int>(100 + n)));
    }
    WorkArea& stock = area(2);
    EXPECT_TRUE(stock.use("s"));
    stock.createIndex("S_ART", "art");
    closeAll();
    openLines();
    OpenOptions byArticle;
    byArticle.indexes = {"S_ART"};
    EXPECT_TRUE(stock.use("s", byArticle));
    const os::Requests before = os::requests();
    {
      Transaction transaction("Test");
      EXPECT_TRUE(lines.lockFile());
      for (RecNo record = 4; record < 4 + changed; ++record) {
        lines.goTo(record);
        lines.put("NR", Value(static_cast<int>(1000 + record)));
        EXPECT_TRUE(stock.seek(Value("4000")));
        EXPECT_TRUE(stock.lock());
        stock.put("BESTAND", Value(stock.get("BESTAND").num() - 1));
        stock.unlock(stock.recNo());
      }
      transaction.commit();
    }
    const os::Requests after = os::requests();
    EXPECT_TRUE(lines.seek(Value(static_cast<int>(1003 + changed))));
    EXPECT_FALSE(lines.seek(Value(100)));
    EXPECT_TRUE(stock.seek(Value("4000")));
    EXPECT_EQ(stock.get("BESTAND").num(), 10.0 - changed);
    closeAll();
    return std::vector<std::uint64_t>{after.opens - before.opens, after.looks - before.looks,
                                      after.locks - before.locks};
  };
  const std::vector<std::uint64_t> few = requestsOfStore(5);
  EXPECT_EQ(requestsOfStore(200), few) << "opens, looks, locks";
}

// Appends to a shared table in a store take its header lock once, through
// any opening of the table in the process, and keep it to the store's end, as
// a database keeps its write lock: another station appends only after it, and
// its count on the file, written once, grows at the end. Each further record
// costs its own lock alone.
TEST_F(TransactionTest, AStoresAppendsTakeTheTableOnceAndCountThemAtItsEnd) {
  const auto countOnFile = [this] {
    const std::string header = contentsOf(file("L.DBF")).substr(0, 8);
    return static_cast<RecNo>(static_cast<unsigned char>(header[4]) | static_cast<unsigned char>(header[5]) << 8);
  };
  const auto store = [&](int appended) {
    reset();
    // Another station, without the index, whose lock the store keeps too:
    // it appends when told, and says whether it could.
    Signal go;
    Signal told;
    const pid_t other = spawn([&] {
      if (!area(1).use("l")) return 2;
      for (int attempt = 0; attempt < 2; ++attempt) {
        go.receive();
        told.send(area(1).appendBlank() ? 'a' : 'r');
      }
      return 0;
    });
    openLines();
    WorkArea& lines = area(1);
    WorkArea& again = openLinesAgain();
    const os::Requests before = os::requests();
    Transaction transaction("Test");
    for (int n = 0; n < appended; ++n) {
      EXPECT_TRUE(lines.appendBlank());
      lines.put("NR", Value(100 + n));
    }
    EXPECT_TRUE(again.appendBlank());
    again.put("NR", Value(200));
    EXPECT_EQ(again.recNo(), 4u + appended);
    EXPECT_EQ(countOnFile(), 3u) << "counted before the store's end";
    go.send();
    EXPECT_EQ(told.receive(), 'r') << "another station appended in the store";
    transaction.commit();
    const std::uint64_t locks = os::requests().locks - before.locks;
    EXPECT_EQ(countOnFile(), 4u + appended);
    EXPECT_TRUE(lines.seek(Value(200)));
    EXPECT_EQ(lines.recNo(), 4u + appended);
    go.send();
    EXPECT_EQ(told.receive(), 'a');
    EXPECT_EQ(exitCode(other), 0);
    closeAll();
    return locks;
  };
  const std::uint64_t one = store(1);
  EXPECT_EQ(store(6), one + 5) << "locks of a store of 6 appends and one of 1";
}

// A dead station's store taken back in the middle of this one (as a lock's
// settling does, the store paused) changes an index file this store holds:
// both changes reach the file, and it stays marked until the store's end.
TEST_F(TransactionTest, AStoreTakenBackInTheMiddleOfAnotherOnTheSameIndexLandsWithIt) {
  reset();
  openLines();
  WorkArea& lines = area(1);
  WorkArea& settling = openLinesAgain();
  {
    Transaction transaction("Test");
    ASSERT_TRUE(lines.appendBlank());
    lines.put("NR", Value(100));
    lines.commit();
    {
      const JournalPause settlement;
      settling.goTo(2);
      ASSERT_TRUE(settling.lock());
      settling.put("NR", Value(50));
      settling.commit();
      settling.unlock(2);
    }
    // The update mark, in the header's unused bytes.
    std::ifstream index(file("L_NR.NTX"), std::ios::binary);
    index.seekg(1020);
    EXPECT_EQ(index.get(), 1) << "marked while the store runs";
    transaction.commit();
  }
  closeAll();
  openLines();
  EXPECT_TRUE(lines.seek(Value(50)));
  EXPECT_EQ(lines.recNo(), 2u);
  EXPECT_TRUE(lines.seek(Value(100)));
  EXPECT_EQ(lines.recNo(), 4u);
  EXPECT_FALSE(lines.seek(Value(2)));
}

// The images of the records a store holds go to its journal in one piece,
// however many there are.
TEST_F(TransactionTest, AStoreWritesItsJournalInOnePieceWhateverTheNumberOfItsRecords) {
  static int journalWrites = 0;
  const auto journalWritesOfStore = [this](int changed) {
    reset();
    openLines();
    WorkArea& lines = area(1);
    for (int n = 0; n < changed; ++n) {
      EXPECT_TRUE(lines.appendBlank());
      lines.put("NR", Value(100 + n));
    }
    lines.unlockAll();
    journalWrites = 0;
    os::setChangeHook([](const std::filesystem::path& file) {
      if (file.extension() == ".JNL") ++journalWrites;
    });
    {
      Transaction transaction("Test");
      for (RecNo record = 4; record < 4 + static_cast<RecNo>(changed); ++record) {
        lines.goTo(record);
        EXPECT_TRUE(lines.lock());
        lines.put("TEXT", Value("Eiche"));
      }
      transaction.commit();
    }
    os::setChangeHook(nullptr);
    lines.goTo(3 + changed);
    EXPECT_EQ(lines.get("TEXT").text(), "Eiche       ");
    return journalWrites;
  };
  const int few = journalWritesOfStore(5);
  EXPECT_EQ(journalWritesOfStore(300), few);
  // Made, headed, its first record with its table, the rest, its count, removed.
  EXPECT_EQ(few, 6);
}

// A station cut off in a store leaves its journal; whoever opens or writes to
// a table of the data directory next takes the store back first, even with
// the table open from before, and says so.
TEST_F(TransactionTest, AStoreCutOffIsTakenBackBeforeAnyoneWritesAgain) {
  const struct {
    const char* name;
    std::function<bool(WorkArea&)> write;
  } cases[] = {
      {"a record's lock", [](WorkArea& lines) { return lines.lock(3); }},
      {"the file's lock", [](WorkArea& lines) { return lines.lockFile(); }},
      {"an append", [](WorkArea& lines) { return lines.appendBlank(); }},
      {"an open", [](WorkArea&) { return area(3).use("s"); }},
  };
  reset();
  const testing::Snapshot before = tables();
  ToldStores stores;
  std::vector<StoreTakenBack>& told = stores.told;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    told.clear();
    openLines();
    EXPECT_EQ(storeCutAtItsEnd("Rechnung zu Auftrag 2"), -1);
    EXPECT_TRUE(journalLeft());
    EXPECT_TRUE(c.write(area(1)));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].description, "Rechnung zu Auftrag 2");
    EXPECT_EQ(told[0].started.size(), 16u);
    EXPECT_EQ(told[0].records.size(), 2u);
    EXPECT_EQ(told[0].records[0].second + told[0].records[1].second, 5u);
    EXPECT_FALSE(journalLeft());
    // The area open from before reads the lines given back.
    area(1).goTo(1);
    EXPECT_EQ(area(1).get("NR").num(), 1);
    closeAll();
    // Only what the write itself added: the blank record appended.
    testing::Snapshot after = tables();
    std::erase_if(after.at("l"), [](const std::string& row) { return row.starts_with("            0.000000|"); });
    EXPECT_EQ(after, before);
  }
}

// The journal is written entry by entry, each on the disk before its record
// changes: one cut off at its own end gives back what its whole entries hold
// and no more. One that ends within its first write (its header, its first
// table and the entry after it), which is on the disk before any table is
// written, may have been cut short later: it gives back nothing and is kept
// as damage; an empty one, made and never written, goes.
TEST_F(TransactionTest, AJournalCutShortAtItsEndGivesBackOnlyItsWholeEntries) {
  reset();
  openLines();
  std::string first(area(1).storage().recordLength(), ' '), second = first;
  area(1).storage().read(1, first.data());
  area(1).storage().read(2, second.data());
  second.replace(5, 12, "nie gewesen ");
  closeAll();
  const std::string header = headerEntry("Test", stationName(), "15.03.2024 10:12");
  const std::string whole = header + tableEntry({0, "L.DBF", {"L_NR.NTX"}}) + imageEntry({0, 1, first});
  const std::string all = whole + imageEntry({0, 2, second});
  const auto linesAfter = [&](std::size_t length) {
    reset();
    openLines();
    area(1).goTo(1);
    EXPECT_TRUE(area(1).lock());
    area(1).put("TEXT", Value("geändert"));
    closeAll();
    leaveJournal(std::string_view(all).substr(0, length));
    ToldStores stores;
    settleStores();
    const bool kept = length > 0 && length < whole.size();
    EXPECT_EQ(journalLeft(), kept);
    EXPECT_EQ(stores.told.size(), length == 0 ? 0u : 1u);
    for (const StoreTakenBack& told : stores.told) EXPECT_EQ(told.damaged, kept);
    std::vector<std::string> texts;
    openLines();
    for (RecNo record : {1u, 2u}) {
      area(1).goTo(record);
      texts.push_back(trim(area(1).get("TEXT").text()));
    }
    closeAll();
    return texts;
  };
  for (std::size_t length = 0; length <= all.size(); ++length) {
    const std::vector<std::string> expected = length < whole.size() ? std::vector<std::string>{"geändert", "Decke"}
                                              : length < all.size() ? std::vector<std::string>{"Sarg", "Decke"}
                                                                    : std::vector<std::string>{"Sarg", "nie gewesen"};
    EXPECT_EQ(linesAfter(length), expected) << "cut at " << length;
  }
}

// A journal that does not end as a cut leaves it, or does not fit its tables
// any more, gives back nothing: the tables stay as the station left them, the
// journal is kept aside byte for byte and told once, and no start stops at it.
TEST_F(TransactionTest, ADamagedJournalIsToldAndKeptAsideNeverTakenBackInPart) {
  reset();
  openLines();
  const std::size_t length = area(1).storage().recordLength();
  JournalTable lines{
      0, "L.DBF", {"L_NR.NTX"}, static_cast<std::uint32_t>(length), layoutSum(area(1).storage().structure())};
  std::string first(length, ' '), second = first;
  area(1).storage().read(1, first.data());
  area(1).storage().read(2, second.data());
  closeAll();
  const std::string header = headerEntry("Jahresbeginn", "PC-1", "15.03.2024 10:12");
  const std::string images = imageEntry({0, 1, first}) + imageEntry({0, 2, second});
  const auto journal = [&](const JournalTable& table) { return header + tableEntry(table) + images; };
  const std::string sound = journal(lines);
  const std::size_t middle = header.size() + tableEntry(lines).size();
  JournalTable otherLayout = lines;
  ++otherLayout.layout;
  JournalTable longer = lines;
  ++longer.recordLength;
  const struct {
    const char* name;
    std::string bytes;
    bool headed;
  } cases[] = {
      {"a byte of a middle entry changed",
       [&] {
         std::string bytes = sound;
         bytes[middle + 12] ^= 1;
         return bytes;
       }(),
       true},
      {"a middle entry's length far too long",
       [&] {
         std::string bytes = sound;
         bytes.replace(middle, 4, "\xFF\xFF\xFF\x7F");
         return bytes;
       }(),
       true},
      {"zeros from a middle entry on", sound.substr(0, middle) + std::string(sound.size() - middle, '\0'), true},
      {"the header changed",
       [&] {
         std::string bytes = sound;
         bytes[10] ^= 1;
         return bytes;
       }(),
       false},
      {"an image of another length", header + tableEntry(lines) + imageEntry({0, 1, first + "x"}) + images, true},
      {"a table whose layout changed", journal(otherLayout), true},
      {"a table whose records grew", journal(longer), true},
  };
  ToldStores stores;
  std::vector<StoreTakenBack>& told = stores.told;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    told.clear();
    openLines();
    area(1).goTo(2);
    ASSERT_TRUE(area(1).lock());
    area(1).put("TEXT", Value("halb"));
    closeAll();
    const testing::Snapshot cut = tables();
    leaveJournal(c.bytes);
    settleStores();
    EXPECT_EQ(tables(), cut);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].damaged);
    EXPECT_EQ(told[0].description, c.headed ? "Jahresbeginn" : "");
    EXPECT_EQ(told[0].records.size(), 1u) << "named past a damaged header too";
    EXPECT_TRUE(told[0].keptAt.ends_with("JOURNAL\\DEFEKT\\0.JNL")) << told[0].keptAt;
    EXPECT_EQ(contentsOf(file("JOURNAL/DEFEKT/0.JNL")), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(file("JOURNAL/0.JNL")));
    settleStores();
    EXPECT_TRUE(area(1).use("l"));
    closeAll();
    EXPECT_EQ(told.size(), 1u);
  }
}

// A journal as a station killed left it after its store's tables were all
// written, and those tables, kept aside so that each case starts from them.
class LeftAfterItsTablesTest : public TransactionTest {
 protected:
  LeftAfterItsTablesTest() {
    reset();
    before = tables();
    EXPECT_EQ(storeCutAtItsEnd("Jahresbeginn"), -1);
    for (const auto& entry : std::filesystem::directory_iterator(file("JOURNAL")))
      if (entry.path().extension() == ".JNL") journal = contentsOf(entry.path());
    std::filesystem::remove_all(file("JOURNAL"));
    std::filesystem::create_directories(file("written"));
    for (const char* name : {"L.DBF", "L.DBT", "L_NR.NTX", "S.DBF"})
      std::filesystem::copy_file(file(name), file("written") / name);
    const NoSettling asLeft;
    written = tables();
  }

  // The tables as the station left them, and `bytes` as its journal.
  void leave(std::string_view bytes) const {
    closeAll();
    std::filesystem::remove_all(file("JOURNAL"));
    for (const char* name : {"L.DBF", "L.DBT", "L_NR.NTX", "S.DBF"})
      std::filesystem::copy_file(file("written") / name, file(name), std::filesystem::copy_options::overwrite_existing);
    leaveJournal(bytes);
  }

  // A damaged journal: nothing given back, kept aside byte for byte, and
  // told with each table the store wrote, or with a word that the journal
  // no longer names them all.
  void expectKeptAndTold(const std::vector<StoreTakenBack>& told, std::string_view bytes, bool allNamed) const {
    EXPECT_EQ(tables(), written);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].damaged);
    std::vector<std::string> named;
    for (const auto& [table, records] : told[0].records) {
      named.push_back(std::filesystem::path(table).filename().string());
      EXPECT_EQ(records, 0u) << table;
    }
    std::sort(named.begin(), named.end());
    if (allNamed || !told[0].moreTables) {
      EXPECT_EQ(named, (std::vector<std::string>{"L.DBF", "S.DBF"}));
    }
    if (allNamed) {
      EXPECT_FALSE(told[0].moreTables);
    }
    for (const std::string& table : named) EXPECT_TRUE(table == "L.DBF" || table == "S.DBF") << table;
    EXPECT_EQ(contentsOf(file("JOURNAL/DEFEKT/0.JNL")), bytes);
    EXPECT_FALSE(std::filesystem::exists(file("JOURNAL/0.JNL")));
  }

  // Where the tables named again at the end begin.
  std::size_t namedAgainAt() const {
    const JournalContents whole = readJournal(journal);
    std::string namedAgain;
    for (const JournalTable& table : whole.tables) namedAgain += wholeMark(table, whole.announced);
    EXPECT_TRUE(journal.ends_with(namedAgain));
    return journal.size() - namedAgain.size();
  }

  testing::Snapshot before;
  testing::Snapshot written;
  std::string journal;
};

// Cut at each length after the store said it was whole (as a bad copy or a
// lost sector leaves it): short of any of its entries it is damage and gives
// back nothing; whole, or cut only in the tables it names again at its end,
// it gives back the store whole. Shorter than its header and count mark, it
// may have been cut so in its first write or after its tables were written:
// damage too, told with the store and station once its header reads, never
// as not stored.
TEST_F(LeftAfterItsTablesTest, AJournalCutShortIsDamageNeverTakenBackInPart) {
  ASSERT_NE(written, before);
  const JournalContents whole = readJournal(journal);
  ASSERT_FALSE(whole.damaged);
  ASSERT_EQ(whole.tables.size(), 2u);
  ASSERT_GT(whole.announced, 4u);
  std::size_t marked = 0;
  while (readJournal(std::string_view(journal).substr(0, marked)).announced == 0) ++marked;
  const std::size_t entriesEnd = namedAgainAt();
  ToldStores stores;
  for (std::size_t length = 0; length <= journal.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(journal.size()));
    const std::string_view bytes = std::string_view(journal).substr(0, length);
    leave(bytes);
    stores.told.clear();
    settleStores();
    if (length == 0) {
      EXPECT_TRUE(stores.told.empty());
      EXPECT_EQ(tables(), written);
      EXPECT_FALSE(journalLeft());
    } else if (length < marked) {
      expectKeptAndTold(stores.told, bytes, false);
      ASSERT_EQ(stores.told.size(), 1u);
      EXPECT_TRUE(stores.told[0].moreTables);
      const bool headed = readJournal(bytes).headed;
      EXPECT_EQ(stores.told[0].description, headed ? "Jahresbeginn" : "");
      EXPECT_EQ(stores.told[0].station, headed ? stationName() : "");
    } else if (length >= entriesEnd) {
      ASSERT_EQ(stores.told.size(), 1u);
      EXPECT_FALSE(stores.told[0].damaged);
      EXPECT_EQ(tables(), before);
      EXPECT_FALSE(journalLeft());
    } else {
      expectKeptAndTold(stores.told, bytes, false);
    }
    if (HasFailure()) break;
  }
  std::printf("journal of %zu bytes cut at each length: below %zu kept as damage, from there taken back whole\n",
              journal.size(), entriesEnd);
}

// Any byte of its entries changed, the header's kind or text included, or the
// whole header another entry: damage, nothing given back, and the notice
// names both tables, the one whose own entry was damaged included. A byte
// changed in the tables named again at the end may read as a cut there: the
// store is then given back whole.
TEST_F(LeftAfterItsTablesTest, AChangedByteOrAWrongHeaderIsDamageThatNamesEveryTable) {
  std::vector<std::pair<std::string, std::string>> cases;
  const std::size_t namedAgain = namedAgainAt();
  ToldStores stores;
  for (std::size_t at = namedAgain; at < journal.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at) + " changed");
    std::string bytes = journal;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
    leave(bytes);
    stores.told.clear();
    settleStores();
    ASSERT_EQ(stores.told.size(), 1u);
    if (stores.told[0].damaged)
      expectKeptAndTold(stores.told, bytes, true);
    else
      EXPECT_EQ(tables(), before);
  }
  for (std::size_t at = 0; at < namedAgain; ++at) {
    std::string bytes = journal;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
    cases.emplace_back("byte " + std::to_string(at) + " changed", bytes);
  }
  const std::size_t header = firstEntryLength(journal);
  cases.emplace_back("a table's entry for a header", tableEntry({0, "L.DBF", {}}) + journal.substr(header));
  cases.emplace_back("no header", journal.substr(header));
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    leave(bytes);
    stores.told.clear();
    settleStores();
    expectKeptAndTold(stores.told, bytes, true);
    if (HasFailure()) break;
  }
}

// Killed while its tables took its held writes, the store leaves its index
// file marked as being changed: the start that takes it back builds the index
// anew and tells that with the store, in one notice.
TEST_F(TransactionTest, AnIndexBuiltAnewInATakeBackIsToldWithTheStore) {
  reset();
  const testing::Snapshot before = tables();
  const pid_t cut = spawn([] {
    os::setChangeHook([](const std::filesystem::path& changed) {
      if (changed.filename() == "S.DBF") ::kill(::getpid(), SIGKILL);
    });
    Transaction transaction("Kopie");
    store();
    transaction.commit();
    return 0;
  });
  ASSERT_EQ(exitCode(cut), -1);
  int toldApart = 0;
  const IndexRebuilt apart = setIndexRebuilt([&toldApart](const std::filesystem::path&) { ++toldApart; });
  ToldStores stores;
  settleStores();
  setIndexRebuilt(apart);
  ASSERT_EQ(stores.told.size(), 1u);
  EXPECT_FALSE(stores.told[0].damaged);
  ASSERT_EQ(stores.told[0].indexesRebuilt.size(), 1u);
  EXPECT_TRUE(stores.told[0].indexesRebuilt[0].ends_with("L_NR.NTX")) << stores.told[0].indexesRebuilt[0];
  EXPECT_EQ(toldApart, 0);
  EXPECT_EQ(tables(), before);
}

// A run that takes nothing back leaves its mark when its station is cut
// off: the next start tells it once, with the store of its name that was cut
// off in it, if any; a live run is left to its station.
TEST_F(TransactionTest, ARunCutOffIsToldAtTheNextStartWithItsStore) {
  const struct {
    const char* name;
    bool storeInside;
  } cases[] = {{"between its steps", false}, {"in its store", true}};
  ToldStores stores;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    stores.told.clear();
    const bool storeInside = c.storeInside;
    const pid_t cut = spawn([storeInside] {
      const RunMark running("Beleg-Nummern");
      if (storeInside) killOnceTablesWritten();
      Transaction transaction(storeInside ? "Beleg-Nummern" : "Vorher");
      store();
      transaction.commit();
      ::kill(::getpid(), SIGKILL);
      return 0;
    });
    ASSERT_EQ(exitCode(cut), -1);
    settleStores();
    settleStores();
    ASSERT_EQ(stores.told.size(), 1u);
    EXPECT_EQ(stores.told[0].description, "Beleg-Nummern");
    EXPECT_EQ(stores.told[0].station, stationName());
    EXPECT_EQ(stores.told[0].started.size(), 16u);
    EXPECT_TRUE(stores.told[0].runCut);
    EXPECT_EQ(stores.told[0].records.empty(), !storeInside);
    EXPECT_FALSE(journalLeft());
  }
  Signal running, proceed;
  const pid_t live = spawn([&] {
    const RunMark run("Prüflauf");
    running.send();
    proceed.receive();
    return 0;
  });
  running.receive();
  stores.told.clear();
  settleStores();
  EXPECT_TRUE(stores.told.empty());
  proceed.send();
  EXPECT_EQ(exitCode(live), 0);
  settleStores();
  EXPECT_TRUE(stores.told.empty());
  EXPECT_FALSE(journalLeft());
}

// A run cut off between a pack and the build of the index files it marked:
// the next start builds them and tells it with the run, in one notice, also
// while another station holds the table.
TEST_F(TransactionTest, AnIndexARunLeftMarkedIsBuiltAtTheNextStartAndToldWithIt) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held elsewhere" : "held by none");
    reset();
    const pid_t cut = spawn([] {
      const RunMark running("Beleg-Nummern");
      OpenOptions exclusive;
      exclusive.exclusive = true;
      if (!area(1).use("l", exclusive)) return 2;
      markIndexesOutOfDate(area(1), {"L_NR", "FEHLT"});
      area(1).pack();
      ::kill(::getpid(), SIGKILL);
      return 0;
    });
    ASSERT_EQ(exitCode(cut), -1);
    int toldApart = 0;
    const IndexRebuilt apart = setIndexRebuilt([&toldApart](const std::filesystem::path&) { ++toldApart; });
    ToldStores stores;
    {
      std::optional<HeldElsewhere> other;
      if (held) other.emplace("l");
      settleStores();
      settleStores();
      if (other) EXPECT_EQ(other->release(), 0);
    }
    ASSERT_EQ(stores.told.size(), 1u);
    EXPECT_TRUE(stores.told[0].runCut);
    EXPECT_TRUE(stores.told[0].records.empty());
    ASSERT_EQ(stores.told[0].indexesRebuilt.size(), 1u);
    EXPECT_TRUE(stores.told[0].indexesRebuilt[0].ends_with("L_NR.NTX")) << stores.told[0].indexesRebuilt[0];
    expectLinesIndexWhole(kLinesBefore);
    setIndexRebuilt(apart);
    EXPECT_EQ(toldApart, 0);
    EXPECT_FALSE(journalLeft());
  }
}

// A store cut off after it wrote a record past the table's end and before the
// count that makes it live: other readers of the file would list it. Taken
// back, the table ends at its count: cut there when no one else holds it,
// else blank and marked deleted.
TEST_F(TransactionTest, ATakeBackLeavesNoLiveRecordPastTheCount) {
  for (const bool heldElsewhere : {false, true}) {
    SCOPED_TRACE(heldElsewhere ? "held elsewhere" : "held by none");
    reset();
    ASSERT_TRUE(area(1).use("s"));
    const std::size_t length = area(1).storage().recordLength();
    std::string image(length, ' ');
    area(1).storage().read(1, image.data());
    const JournalTable stock{
        0, "S.DBF", {}, static_cast<std::uint32_t>(length), layoutSum(area(1).storage().structure())};
    closeAll();
    const std::string table = contentsOf(file("S.DBF"));
    const std::size_t end = table.size() - 1;
    std::filesystem::resize_file(file("S.DBF"), end);
    os::File written = os::File::open(file("S.DBF"), os::File::Access::ReadWrite);
    written.writeAt(end, (image + "\x1A").data(), length + 1);
    written.close();
    std::string appended = image;
    appended[0] = '*';
    const std::string journal =
        headerEntry("Kopie", stationName(), "15.03.2024 10:12") + tableEntry(stock) + imageEntry({0, 3, appended});
    leaveJournal(journal);
    std::optional<HeldElsewhere> other;
    if (heldElsewhere) other.emplace("s");
    settleStores();
    if (other) {
      EXPECT_EQ(other->release(), 0);
    }
    const std::string now = contentsOf(file("S.DBF"));
    EXPECT_FALSE(journalLeft());
    std::string blank(length, ' ');
    blank[0] = '*';
    if (heldElsewhere)
      EXPECT_EQ(now, table.substr(0, end) + blank + "\x1A");
    else
      EXPECT_EQ(now, table);
  }
}

// A store of several appends cut off before each of its changes in turn;
// the next start takes it back (here, or at a station while this one holds
// the table open). Held by none, the table is then exactly as before the
// store, or as after it: a reader that goes by the file's size finds its
// records and nothing more. Held, the store's records stay where it left them,
// deleted and blank, and nothing else changes. Either way the clerk is told of
// every record the store had appended.
TEST_F(TransactionTest, CutAtAnyChangeTheTableEndsWhereItEndedWhereNoOneElseHoldsIt) {
  reset();
  const TableFile before = TableFile::of(file("L.DBF"));
  const std::string blank = [&] {
    std::string image(before.recordLength(), ' ');
    image[0] = '*';
    return image;
  }();
  // A station runs this test over up to its call, on files of its own that
  // no store changed: what is checked on the way holds there too.
  EXPECT_EQ(appendLinesAtStation(0), 0);
  const TableFile whole = TableFile::of(file("L.DBF"));
  std::size_t cuts[2] = {}, leftCounted[2] = {};
  for (const bool heldElsewhere : {false, true}) {
    SCOPED_TRACE(heldElsewhere ? "another station holds the table" : "no other station holds the table");
    for (std::size_t cutAt = 1;; ++cutAt) {
      SCOPED_TRACE("cut before change " + std::to_string(cutAt));
      reset();
      const int code = appendLinesAtStation(cutAt);
      if (code == 0) break;
      ASSERT_EQ(code, -1);
      ++cuts[heldElsewhere];
      const TableFile left = TableFile::of(file("L.DBF"));
      leftCounted[heldElsewhere] += left.count() > kLinesBefore;
      // What the clerk is told: 0 for nothing, else 10 and the records.
      int told = 0;
      if (heldElsewhere) {
        {
          const NoSettling asLeft;
          openLinesAgain();
        }
        // Those within the count stay, and the notice says so.
        const std::size_t appended = left.count() > kLinesBefore ? left.count() - kLinesBefore : 0;
        told = runAtStation(appended, [this](std::size_t appended) {
          ToldStores stores;
          settleStores();
          closeAtEnd();
          if (stores.told.empty()) return 0;
          if (stores.told.size() > 1 || stores.told[0].records.size() != 1) return 1;
          std::vector<std::pair<std::string, std::size_t>> standing;
          if (appended > 0) standing.emplace_back(name("L.DBF"), appended);
          if (stores.told[0].appendsLeft != standing) return 2;
          return 10 + static_cast<int>(stores.told[0].records[0].second);
        });
      } else {
        ToldStores stores;
        settleStores();
        ASSERT_LE(stores.told.size(), 1u);
        if (!stores.told.empty()) {
          ASSERT_EQ(stores.told[0].records.size(), 1u);
          told = 10 + static_cast<int>(stores.told[0].records[0].second);
        }
      }
      EXPECT_TRUE(!std::filesystem::exists(file("JOURNAL")) || std::filesystem::is_empty(file("JOURNAL")));
      const TableFile now = TableFile::of(file("L.DBF"));
      if (now.sameAs(whole)) {
        EXPECT_EQ(told, 0);
        continue;
      }
      // Every record the store had appended within the count, written or
      // still blank, but not one past the count, which no reader of the table
      // met. With none, told as not stored, or with at most the index file it
      // had begun to change, built anew.
      const int written = static_cast<int>(left.count()) - static_cast<int>(kLinesBefore);
      if (written > 0)
        EXPECT_EQ(told, 10 + written);
      else
        EXPECT_LE(told, 10);
      if (heldElsewhere) {
        // They stay, blank and deleted; nothing else changes.
        EXPECT_EQ(now.bytes.size(), left.bytes.size());
        EXPECT_EQ(now.count(), left.count());
        for (RecNo record = 1; record <= kLinesBefore; ++record) EXPECT_EQ(now.record(record), before.record(record));
        for (RecNo record = kLinesBefore + 1; record <= now.records(); ++record)
          EXPECT_EQ(now.record(record), blank) << "record " << record;
      } else {
        EXPECT_TRUE(now.sameAs(before)) << "neither as before the store nor as after it";
        EXPECT_TRUE(now.endsAtCount());
      }
      // Whole already beside the station that holds it, and read so there.
      EXPECT_FALSE(NtxFile::interruptedKey(file("L_NR.NTX")).has_value());
      expectLinesIndexWhole(now.count());
      if (heldElsewhere) {
        std::vector<RecNo> met;
        for (area(3).goTop(); !area(3).eof(); area(3).skip()) met.push_back(area(3).recNo());
        EXPECT_EQ(met.size(), now.count());
      }
    }
  }
  EXPECT_EQ(whole.count(), kLinesBefore + kLinesAppended);
  EXPECT_GE(cuts[false], 10u);
  EXPECT_EQ(cuts[true], cuts[false]);
  // Some cuts came after the count that makes the records live.
  EXPECT_GT(leftCounted[false], 0u);
  EXPECT_GT(leftCounted[true], 0u);
}

// A store given up in the program (refused, failed, or the program ending in
// it) takes itself back as a start takes back one cut off: the lines it
// appended at the table's end go with their index keys, and the table it
// made goes, where this station holds nothing else of them and no other
// station holds them. Else the lines stay, blank and deleted, and the store
// says how many of them in which table.
TEST_F(TransactionTest, AStoreGivenUpInTheProgramEndsEachTableWhereItEnded) {
  const struct {
    const char* name;
    bool programEnds;
    // A line's lock the program took before the store.
    bool lockOfItsOwn;
    bool heldElsewhere;
    bool cut;
  } cases[] = {
      {"taken back", false, false, false, true},
      {"the program ending", true, false, false, true},
      {"the program ending with a lock of its own", true, true, false, true},
      {"a lock of its own", false, true, false, false},
      {"another station holding the lines", false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    const TableFile before = TableFile::of(file("L.DBF"));
    std::optional<HeldElsewhere> other;
    if (c.heldElsewhere) other.emplace("l");
    openLines();
    WorkArea& lines = area(1);
    ASSERT_TRUE(!c.lockOfItsOwn || lines.lock(1));
    {
      Transaction transaction("Rechnung 7");
      for (RecNo n = 1; n <= kLinesAppended; ++n) {
        ASSERT_TRUE(lines.appendBlank());
        lines.put("NR", Value(static_cast<double>(100 + n)));
        lines.put("NOTIZ", Value::memo("Notiz"));
      }
      createTable("NEU", kLines);
      ASSERT_TRUE(area(2).use("neu"));
      ASSERT_TRUE(area(2).appendBlank());
      area(2).put("NR", Value(1));
      if (c.programEnds)
        transaction.rollBackAtEnd();
      else
        transaction.rollBack();
      EXPECT_FALSE(transaction.leftBehind());
      EXPECT_EQ(transaction.appendsLeft(),
                (c.cut ? std::vector<std::pair<std::string, std::size_t>>{}
                       : std::vector<std::pair<std::string, std::size_t>>{{name("L.DBF"), kLinesAppended}}));
    }
    EXPECT_EQ(lines.isLocked(1), c.lockOfItsOwn && !c.programEnds);
    closeAll();
    EXPECT_EQ(other ? other->release() : 0, 0);
    for (const auto& left : std::filesystem::directory_iterator(file("JOURNAL")))
      EXPECT_NE(left.path().extension(), ".JNL") << left.path();
    EXPECT_FALSE(std::filesystem::exists(file("NEU.DBF")));
    EXPECT_FALSE(std::filesystem::exists(file("NEU.DBT")));
    const TableFile now = TableFile::of(file("L.DBF"));
    EXPECT_TRUE(now.endsAtCount());
    if (c.cut) {
      EXPECT_TRUE(now.sameAs(before));
    } else {
      ASSERT_EQ(now.count(), kLinesBefore + kLinesAppended);
      for (RecNo record = 1; record <= kLinesBefore; ++record) EXPECT_EQ(now.record(record), before.record(record));
      for (RecNo record = kLinesBefore + 1; record <= now.count(); ++record)
        EXPECT_EQ(now.record(record)[0], '*') << "record " << record;
    }
    expectLinesIndexWhole(now.count());
  }
}

// A store that made a table and wrote to it, cut off before any of its
// changes: the next start removes the table with its memo file, and nothing
// of its making is left beside it.
TEST_F(TransactionTest, AStoreCutOffLeavesNoTableItMadeAfterTheNextStart) {
  const auto made = [this] {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path()))
      if (entry.path().filename().string().starts_with("NEU")) files.push_back(entry.path().filename().string());
    return files;
  };
  std::size_t cuts = 0;
  for (std::size_t cutAt = 1;; ++cutAt) {
    SCOPED_TRACE("cut before change " + std::to_string(cutAt));
    reset();
    const int code = runAtStation(cutAt, [](std::size_t cutAt) {
      testing::killBeforeChange(cutAt);
      Transaction transaction("Sterbefall 9");
      createTable("NEU", kLines);
      if (!area(1).use("neu") || !area(1).appendBlank()) return 2;
      area(1).put("NR", Value(1));
      area(1).put("NOTIZ", Value::memo("Notiz"));
      transaction.commit();
      closeAll();
      return 0;
    });
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    ++cuts;
    settleStores();
    EXPECT_FALSE(journalLeft());
    EXPECT_EQ(made(), std::vector<std::string>{});
  }
  EXPECT_GE(cuts, 5u);
  EXPECT_EQ(made().size(), 2u);
}

// A record at the table's end goes only when the journal says the store
// appended it: not one another store appended after it, nor one the store
// only changed, even when it is given back deleted and blank.
TEST_F(TransactionTest, ATakeBackCutsOffOnlyTheRecordsTheStoreAppendedAtTheEnd) {
  enum Kind { Appended, Changed, Others };
  const struct {
    const char* name;
    // Records 3 on: the store's, as it wrote them and given back blank and
    // deleted, and those of another store, live or blank and deleted.
    std::vector<Kind> records;
    bool othersLive;
    RecNo kept;
  } cases[] = {
      {"the store's appends alone", {Appended, Appended}, true, 2},
      {"another's record after them", {Appended, Appended, Others}, true, 5},
      {"another's blank one after them", {Appended, Appended, Others}, false, 5},
      {"another's record between them", {Appended, Others, Appended}, true, 4},
      {"a record it only changed before them", {Changed, Appended}, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    ASSERT_TRUE(area(1).use("s"));
    const std::size_t length = area(1).storage().recordLength();
    const JournalTable stock{
        0, "S.DBF", {}, static_cast<std::uint32_t>(length), layoutSum(area(1).storage().structure())};
    closeAll();
    std::string blank(length, ' ');
    blank[0] = '*';
    std::string live(length, ' ');
    live.replace(1, 4, "7000");
    std::string written(length, ' ');
    written.replace(1, 4, "8000");
    TableFile table = TableFile::of(file("S.DBF"));
    table.bytes.pop_back();
    TableFile expected = table;
    std::string journal =
        headerEntry("Kopie", stationName(), "15.03.2024 10:12") + tableEntry(stock) + wholeMark(stock, 0);
    std::size_t given = 0;
    for (const Kind kind : c.records) {
      const std::string& image = kind == Others && c.othersLive ? live : blank;
      table.bytes += kind == Others ? image : written;
      if (table.records() <= c.kept) expected.bytes += image;
      if (kind == Appended) journal += appendMark(stock);
      if (kind != Others) journal += imageEntry({0, table.records(), blank});
      given += kind != Others;
    }
    table.setCount(table.records());
    table.bytes += '\x1A';
    expected.setCount(c.kept);
    expected.bytes += '\x1A';
    {
      std::ofstream out(file("S.DBF"), std::ios::binary | std::ios::trunc);
      out << table.bytes;
    }
    leaveJournal(journal);
    ToldStores stores;
    settleStores();
    ASSERT_EQ(stores.told.size(), 1u);
    EXPECT_EQ(stores.told[0].records, (std::vector<std::pair<std::string, std::size_t>>{{name("S.DBF"), given}}));
    EXPECT_TRUE(TableFile::of(file("S.DBF")).sameAs(expected));
    EXPECT_FALSE(journalLeft());
  }
}

// A store cut off at one station, at any of its writes, is taken back by the
// next that meets it, which says so; the station cut off, whose clerk saw
// none of that, learns the same at its own next start, once: the records
// given back and the index files built anew, also when those are all, and
// that nothing was stored when the store had changed no table.
TEST_F(TransactionTest, AStationLearnsAtItsNextStartOfItsStoreAnotherTookBack) {
  const std::string self = stationName();
  const auto storeCutAt = [](std::size_t change) {
    return atStation("KASSE", [change] {
      testing::killBeforeChange(change);
      Transaction transaction("Rechnung zu Auftrag 2");
      store();
      transaction.commit();
      return static_cast<int>(testing::changesNoted().size());
    });
  };
  reset();
  const int changes = storeCutAt(0);
  ASSERT_GT(changes, 5);
  bool indexesAlone = false;
  bool nothingWritten = false;
  for (int cut = 1; cut <= changes; ++cut) {
    SCOPED_TRACE("cut before change " + std::to_string(cut));
    reset();
    ASSERT_EQ(storeCutAt(static_cast<std::size_t>(cut)), -1);
    ToldStores here;
    setStationName("BUERO");
    settleStores();
    settleStores();
    setStationName(self);
    ASSERT_LE(here.told.size(), 1u);
    for (const StoreTakenBack& told : here.told) {
      EXPECT_EQ(told.station, "KASSE");
      EXPECT_EQ(told.takenBy, "");
      const bool noRecords =
          std::all_of(told.records.begin(), told.records.end(), [](const auto& table) { return table.second == 0; });
      indexesAlone = indexesAlone || (!told.indexesRebuilt.empty() && noRecords);
      nothingWritten = nothingWritten || (told.indexesRebuilt.empty() && noRecords);
    }
    EXPECT_EQ(atStation("KASSE",
                        [&] {
                          ToldStores there;
                          settleStores();
                          settleStores();
                          if (there.told.size() != here.told.size()) return 1;
                          for (std::size_t n = 0; n < there.told.size(); ++n) {
                            const StoreTakenBack& told = there.told[n];
                            const StoreTakenBack& expected = here.told[n];
                            if (told.takenBy != "BUERO" || told.takenAt.size() != 16 ||
                                told.description != expected.description || told.started != expected.started ||
                                told.records != expected.records || told.indexesRebuilt != expected.indexesRebuilt ||
                                told.appendsLeft != expected.appendsLeft || told.runCut != expected.runCut)
                              return 2;
                          }
                          return 0;
                        }),
              0);
    if (journalLeft()) {
      std::string left;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(file("JOURNAL")))
        left += " " + entry.path().filename().string();
      ADD_FAILURE() << "the journal keeps:" << left;
    }
  }
  EXPECT_TRUE(indexesAlone) << "no cut gave back index files alone";
  EXPECT_TRUE(nothingWritten) << "no cut came before the store changed a table";
}

// The station cut off starts again while the notice of its store stands at
// the station that took it back: it learns of it at that start, as at a later
// one, and once.
TEST_F(TransactionTest, AStationStartedWhileAnotherShowsItsStoreTakenBackLearnsOfItThen) {
  const std::string self = stationName();
  reset();
  const testing::Snapshot untouched = tables();
  setStationName("KASSE");
  ASSERT_EQ(storeCutAtItsEnd("Rechnung zu Auftrag 2"), -1);
  // KASSE's start: 0 when it is told what BUERO took back, 1 when nothing, 2
  // when otherwise, 3 when more than once.
  const auto kasseStarts = [](Signal* go) {
    return spawn([go] {
      if (go) go->receive();
      ToldStores there;
      settleStores();
      settleStores();
      if (there.told.size() != 1) return there.told.empty() ? 1 : 3;
      const StoreTakenBack& told = there.told[0];
      const bool given =
          std::any_of(told.records.begin(), told.records.end(), [](const auto& table) { return table.second > 0; });
      return told.takenBy == "BUERO" && told.description == "Rechnung zu Auftrag 2" && given ? 0 : 2;
    });
  };
  Signal go;
  const pid_t atOnce = kasseStarts(&go);
  setStationName("BUERO");
  std::vector<StoreTakenBack> shown;
  int toldAtOnce = -2;
  const StoreTakenBackObserver notice = setStoreTakenBack([&](const StoreTakenBack& back) {
    shown.push_back(back);
    go.send();
    toldAtOnce = exitCode(atOnce);
  });
  settleStores();
  setStoreTakenBack(notice);
  setStationName("KASSE");
  const int toldLater = exitCode(kasseStarts(nullptr));
  setStationName(self);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(toldAtOnce, 0);
  EXPECT_EQ(toldLater, 1) << "told at the start after";
  EXPECT_EQ(tables(), untouched);
  EXPECT_FALSE(journalLeft());
}

// The station taking back another's store is cut off before each of its
// writes in turn; the next start, at a third station or at the station cut off
// in the store, finishes it. The station whose store it was learns of it once,
// at its next start, with every record the store had written: the settler's
// note, left before anything is given back, says so where a settler cut off
// gave them back. Nothing of either is left behind.
TEST_F(TransactionTest, ASettlerCutOffAtAnyWriteLeavesTheStoreToldOnceToItsStation) {
  enum class Kind { Store, InRun, Damaged };
  const struct {
    const char* name;
    Kind kind;
    // Whether LAGER starts before KASSE does.
    bool third;
  } cases[] = {{"a store, KASSE next", Kind::Store, false},
               {"a store, LAGER next", Kind::Store, true},
               {"a store in its run, LAGER next", Kind::InRun, true},
               {"a damaged journal, KASSE next", Kind::Damaged, false}};
  const std::string self = stationName();
  // KASSE's store, cut off once it wrote its tables.
  const auto cutAtKasse = [&](Kind kind) {
    reset();
    ASSERT_EQ(atStation("KASSE",
                        [kind] {
                          std::optional<RunMark> run;
                          if (kind == Kind::InRun) run.emplace("Rechnung zu Auftrag 2");
                          killOnceTablesWritten();
                          Transaction transaction("Rechnung zu Auftrag 2");
                          store();
                          transaction.commit();
                          return 0;
                        }),
              -1);
    if (kind != Kind::Damaged) return;
    for (const auto& entry : std::filesystem::directory_iterator(file("JOURNAL"))) {
      if (entry.path().extension() != ".JNL") continue;
      std::string bytes = contentsOf(entry.path());
      bytes[bytes.size() / 2] ^= 1;
      std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
  };
  const auto leftInJournalFolder = [this] {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(file("JOURNAL")))
      if (entry.is_regular_file() && entry.path().extension() != ".SCR" && entry.path().extension() != ".SPR")
        left.push_back(entry.path().filename().string());
    return left;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The take-back as BUERO does it uncut, and the number of its writes.
    cutAtKasse(c.kind);
    const int writes = atStation("BUERO", [] {
      testing::killBeforeChange(0);
      settleStores();
      return static_cast<int>(testing::changesNoted().size());
    });
    ASSERT_GT(writes, 2);
    const testing::Snapshot settled = tables();
    cutAtKasse(c.kind);
    std::optional<StoreTakenBack> whole;
    {
      ToldStores here;
      setStationName("BUERO");
      settleStores();
      setStationName(self);
      ASSERT_EQ(here.told.size(), 1u);
      whole = here.told[0];
    }
    EXPECT_EQ(whole->runCut, c.kind == Kind::InRun);
    EXPECT_EQ(whole->damaged, c.kind == Kind::Damaged);
    for (int at = 1; at <= writes; ++at) {
      SCOPED_TRACE("BUERO cut before its write " + std::to_string(at) + " of " + std::to_string(writes));
      cutAtKasse(c.kind);
      ASSERT_EQ(atStation("BUERO",
                          [at] {
                            testing::killBeforeChange(static_cast<std::size_t>(at));
                            settleStores();
                            return 0;
                          }),
                -1);
      if (c.third) {
        EXPECT_EQ(atStation("LAGER",
                            [] {
                              ToldStores there;
                              settleStores();
                              settleStores();
                              return there.told.size() <= 1 ? 0 : 1;
                            }),
                  0);
      }
      // 0 when told once as the whole take-back tells it, 1 when never, 2
      // when otherwise, 3 when more than once.
      EXPECT_EQ(atStation("KASSE",
                          [&whole] {
                            ToldStores there;
                            settleStores();
                            settleStores();
                            if (there.told.size() != 1) return there.told.empty() ? 1 : 3;
                            const StoreTakenBack& told = there.told[0];
                            // As the whole take-back counts them, whoever gave them back.
                            const bool records = told.records == whole->records;
                            // A store of its own each time: its start's minute may differ.
                            return told.description == whole->description && told.started.size() == 16 &&
                                           told.runCut == whole->runCut && told.damaged == whole->damaged && records
                                       ? 0
                                       : 2;
                          }),
                0);
      EXPECT_EQ(tables(), settled);
      EXPECT_EQ(leftInJournalFolder(), std::vector<std::string>{});
      if (c.kind == Kind::Damaged) {
        const auto kept = std::filesystem::directory_iterator(file("JOURNAL/DEFEKT"));
        EXPECT_EQ(std::distance(kept, std::filesystem::directory_iterator()), 1) << "kept aside once";
      }
      if (HasFailure()) return;
    }
  }
}

// A station that meets what another's store holds is told which station
// and which store it waits for, each second the wait goes on; giving up is
// a notice of severity 1, and the store holding on is not disturbed by it.
TEST_F(TransactionTest, AWaitForAnotherStationsStoreNamesTheStationAndTheStore) {
  Signal held, release;
  const pid_t other = spawn([&] {
    setStationName("KASSE");
    Transaction transaction("Rechnung zu Auftrag 4711");
    store();
    area(1).goTo(3);
    held.send();
    release.receive();
    transaction.commit();
    return 0;
  });
  held.receive();
  std::vector<LockWaiting> told;
  std::size_t ended = 0;
  LockWait wait;
  wait.told = [&](const LockWaiting* waiting) { waiting ? told.push_back(*waiting) : static_cast<void>(++ended); };
  wait.again = [](const LockWaiting&) { return false; };
  const LockWait before = setLockWait(wait);
  const std::chrono::milliseconds patience = lockPatience();
  setLockPatience(std::chrono::milliseconds(2500));
  int severity = 0;
  try {
    openLinesAgain().seek(Value(7));
  } catch (const Error& failure) {
    EXPECT_EQ(failure.kind(), Error::Kind::Lock);
    severity = failure.severity();
  }
  setLockPatience(patience);
  setLockWait(before);
  release.send();
  EXPECT_EQ(exitCode(other), 0);
  EXPECT_EQ(severity, 1);
  EXPECT_EQ(ended, 1u);
  ASSERT_GE(told.size(), 3u);
  std::vector<int> seconds;
  for (const LockWaiting& waiting : told) {
    EXPECT_EQ(waiting.file, file("L_NR.NTX"));
    EXPECT_EQ(waiting.station, "KASSE");
    EXPECT_EQ(waiting.store, "Rechnung zu Auftrag 4711");
    seconds.push_back(waiting.seconds);
  }
  EXPECT_EQ(seconds.front(), 0);
  EXPECT_EQ(seconds.back(), 2);
  EXPECT_TRUE(std::is_sorted(seconds.begin(), seconds.end())) << ::testing::PrintToString(seconds);
  EXPECT_EQ(std::adjacent_find(seconds.begin(), seconds.end()), seconds.end()) << "told twice in a second";
  // The store went on to its end.
  openLines();
  EXPECT_TRUE(area(1).seek(Value(7)));
}

}  // namespace
}  // namespace rt::db
