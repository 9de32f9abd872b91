/*
 * The tests run work areas against a small table on disk, T.DBF, which the fixture's constructor
 * builds anew for each test, since gtest makes one fixture object per test. A test opens the table
 * through open(), which hands back the numbered area, then moves the record pointer and checks
 * what reads, writes, locks and visibility do from there. Two areas opened on the same file stand
 * in for two users of it. Refusals are told apart by their form: a lock or open that others block
 * returns false and sets netErr(), while misuse throws Error.
 */
#include "rt/db/workarea.h"

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db_testing.h"

namespace rt::db {
namespace {

using namespace rt::literals;

const Structure kLayout = {{"NR", 'N', 4}, {"NAME", 'C', 8}, {"BETRAG", 'N', 8, 2}, {"DATUM", 'D', 8}, {"OK", 'L', 1}};

class WorkAreaTest : public testing::TableTest {
 protected:
  // The rows give just NR (1 to 5) and NAME ("N1" to "N5"), so a test that needs a known value in
  // BETRAG, DATUM or OK writes it first.
  WorkAreaTest() {
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= 5; ++i) rows.push_back({Value(i), Value("N" + std::to_string(i))});
    testing::makeTable(file("T.DBF"), kLayout, rows);
  }
  // A second area on the same table needs its own alias, because a duplicate one throws. The check
  // on use() is an EXPECT since gtest's ASSERT macros need a void function, so a test goes on with
  // a closed area after a failed open.
  WorkArea& open(int number = 1, bool exclusive = false, std::string alias = {}) {
    OpenOptions options;
    options.exclusive = exclusive;
    options.alias = std::move(alias);
    EXPECT_TRUE(area(number).use("t", options));
    return area(number);
  }
  // The NR fields of a walk from the top.
  static std::vector<int> walk(WorkArea& table) {
    std::vector<int> seen;
    // The walk ends with the table at eof, so callers must position it again before they use a
    // record. Records hidden by a filter or by the deleted setting are missing from the result.
    for (table.goTop(); !table.eof(); table.skip()) seen.push_back(static_cast<int>(table.get("NR").num()));
    return seen;
  }
};

TEST_F(WorkAreaTest, WalksForwardAndBackWithBofAndEof) {
  WorkArea& table = open();
  EXPECT_EQ(walk(table), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(table.eof());
  // Eof is a position of its own, one past the last record: 5 + 1 = 6. Skipping forward from there
  // stays put, and skipping back one lands on record 5.
  EXPECT_EQ(table.recNo(), 6u);
  table.skip();
  EXPECT_TRUE(table.eof());
  table.skip(-1);
  EXPECT_EQ(table.recNo(), 5u);
  table.skip(-3);
  EXPECT_EQ(table.recNo(), 2u);
  // Five back from record 2 would pass the top, so the pointer stops at record 1 with bof set; the
  // next move clears bof.
  table.skip(-5);
  EXPECT_TRUE(table.bof());
  EXPECT_EQ(table.recNo(), 1u);
  table.goBottom();
  EXPECT_EQ(table.recNo(), 5u);
  EXPECT_FALSE(table.bof());
  table.skip(2);
  EXPECT_TRUE(table.eof());
}

// Exclusive opens read ahead in both directions; records past a read-ahead
// window, jumps and records appended since must all read as themselves.
TEST_F(WorkAreaTest, LongWalksAndJumpsReadEveryRecordRight) {
  WorkArea& table = open(1, true);
  for (int i = 6; i <= 4000; ++i) {
    EXPECT_TRUE(table.appendBlank());
    table.put("NR", Value(i));
  }
  // The commit splits the table: records up to 4000 are committed before the walk, the last 100
  // are appended after it and read with no explicit commit.
  table.commit();
  for (int i = 4001; i <= 4100; ++i) {
    EXPECT_TRUE(table.appendBlank());
    table.put("NR", Value(i));
  }
  std::vector<int> forward = walk(table), backward;
  // Skipping back from record 1 stays on record 1 and sets bof, so without the bof test this loop
  // would never end.
  for (table.goBottom(); !table.eof() && !table.bof(); table.skip(-1))
    backward.push_back(static_cast<int>(table.get("NR").num()));
  // The sizes are asserted, not just expected, because the loop below indexes both vectors up to
  // 4099.
  ASSERT_EQ(forward.size(), 4100u);
  ASSERT_EQ(backward.size(), 4100u);
  for (int i = 0; i < 4100; ++i) {
    ASSERT_EQ(forward[static_cast<std::size_t>(i)], i + 1);
    ASSERT_EQ(backward[static_cast<std::size_t>(i)], 4100 - i);
  }
  // The jumps mix near neighbours (3000, 2999, 3001) with far ones, and take 4050 from the records
  // appended after the commit.
  for (RecNo record : {3000u, 1u, 2999u, 3001u, 1700u, 4050u, 1699u, 4000u}) {
    table.goTo(record);
    EXPECT_EQ(table.get("NR").num(), record);
  }
}

TEST_F(WorkAreaTest, EofRecordReadsBlankAndRefusesWrites) {
  WorkArea& table = open(1, true);
  // Zero, one past the end and far past the end all land on the same eof position, 6.
  for (RecNo record : {RecNo(0), RecNo(6), RecNo(99)}) {
    table.goTo(record);
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), 6u);
    EXPECT_EQ(table.get("NAME").text(), "        ");
    EXPECT_EQ(table.get("NR").num(), 0);
    EXPECT_TRUE(table.get("DATUM").date().empty());
    EXPECT_FALSE(table.get("OK").logical());
    // The table is open exclusively, so the refusal comes from the eof position and not from a
    // lock that is not held.
    EXPECT_THROW(table.put("NAME", Value("X")), Error);
  }
  EXPECT_EQ(table.lastRec(), 5u);
}

TEST_F(WorkAreaTest, EmptyTableIsAtBofAndEof) {
  testing::makeTable(file("E.DBF"), kLayout);
  WorkArea& table = area(2);
  ASSERT_TRUE(table.use("e"));
  EXPECT_TRUE(table.eof());
  EXPECT_TRUE(table.bof());
  table.goBottom();
  EXPECT_TRUE(table.eof());
  // With no records the eof position is 0 + 1 = 1, and both ends are reported at once.
  EXPECT_EQ(table.recNo(), 1u);
}

TEST_F(WorkAreaTest, FieldsReadAndWriteByNameAndPosition) {
  WorkArea& table = open(1, true);
  EXPECT_EQ(table.fieldCount(), 5);
  // Field positions count from 1, which leaves 0 free to mean that no field has the name. Names
  // match in any case.
  EXPECT_EQ(table.fieldPos("betrag"), 3);
  EXPECT_EQ(table.fieldPos("nix"), 0);
  EXPECT_TRUE(table.hasField("Datum"));
  EXPECT_EQ(table.field(3), (FieldSpec{"BETRAG", 'N', 8, 2}));
  table.goTo(2);
  // Code page 850 holds each umlaut in one byte, so the eight bytes of NAME keep exactly
  // "Müller-L"; text too long for a field is cut without an error.
  table.put("name", Value("Müller-Lüdenscheid"_cp850));
  // BETRAG has two decimals, so 1234.565 is stored as 1234.57.
  table.put(3, Value(1234.565));
  table.put("DATUM", Value(Date::fromYmd(2023, 12, 24)));
  table.put("ok", Value(true));
  // The written values must survive a skip by zero and a jump to the record that is already
  // current.
  table.skip(0);
  table.goTo(2);
  EXPECT_EQ(table.get(2).text(), "Müller-L"_cp850);
  Value stored = table.get("BETRAG");
  const Number& betrag = stored.numberWithFormat();
  EXPECT_DOUBLE_EQ(betrag.value, 1234.57);
  EXPECT_EQ(betrag.width, 8);
  EXPECT_EQ(betrag.decimals, 2);
  EXPECT_EQ(table.get("DATUM").date(), Date::fromYmd(2023, 12, 24));
  EXPECT_TRUE(table.get("OK").logical());
  EXPECT_THROW(table.get("NIX"), Error);
  EXPECT_THROW(table.field(6), Error);
}

TEST_F(WorkAreaTest, CharacterTextIsWhatGetGives) {
  WorkArea& table = open(1, true);
  table.goTo(2);
  EXPECT_EQ(table.characterText(2), table.get(2).text());
  // Field 1 is numeric; characterText() refuses it instead of converting.
  EXPECT_THROW(table.characterText(1), Error);
  table.goBottom();
  table.skip();
  EXPECT_EQ(table.characterText(2), "        ");
}

TEST_F(WorkAreaTest, NumericValueIsWhatGetGives) {
  WorkArea& table = open(1, true);
  table.goTo(2);
  Value stored = table.get(3);
  Number betrag = table.numericValue(3);
  EXPECT_EQ(betrag.value, stored.num());
  EXPECT_EQ(betrag.width, 8);
  EXPECT_EQ(betrag.decimals, 2);
  // Field 2 is character, the mirror case of the refusal in characterText().
  EXPECT_THROW(table.numericValue(2), Error);
  table.goBottom();
  table.skip();
  EXPECT_EQ(table.numericValue(1).value, 0);
}

// What is remembered of a layout by opening stays right across close and reopen in any area.
TEST_F(WorkAreaTest, EveryOpeningHasItsOwnId) {
  EXPECT_EQ(area(1).openingId(), 0u);
  std::uint64_t first = open(1).openingId();
  EXPECT_NE(first, 0u);
  // Opening the same table again in the same area replaces the first opening, and must give a new
  // id although file and layout are unchanged.
  std::uint64_t second = open(1).openingId();
  std::uint64_t other = open(2, false, "ZWEI").openingId();
  EXPECT_NE(second, first);
  EXPECT_NE(other, first);
  EXPECT_NE(other, second);
  // A failed use() leaves the area closed: the table it held before is gone and the id is back to
  // 0.
  EXPECT_THROW(static_cast<void>(area(1).use("fehlt")), Error);
  EXPECT_EQ(area(1).openingId(), 0u);
  area(2).close();
  EXPECT_EQ(area(2).openingId(), 0u);
}

TEST_F(WorkAreaTest, NumberTooWideForItsFieldIsAnErrorAndWritesNothing) {
  WorkArea& table = open(1, true);
  table.goTo(1);
  table.put("BETRAG", Value(5.0));
  try {
    // Eight places with a point and two decimals leave five for whole digits. "123456.00" needs
    // nine, so the write is refused and the earlier 5 stays.
    table.put("BETRAG", Value(123456.0));
    FAIL();
  } catch (const Error& error) {
    EXPECT_NE(error.description().find("BETRAG"), std::string::npos);
    EXPECT_EQ(error.file(), table.path().string());
  }
  EXPECT_EQ(table.get("BETRAG").num(), 5);
  // Neither direction converts: text into a numeric field and a number into a character field both
  // throw.
  EXPECT_THROW(table.put("BETRAG", Value("12")), Error);
  EXPECT_THROW(table.put("NAME", Value(12)), Error);
}

TEST_F(WorkAreaTest, DeletedRecordsHiddenWhileTheSettingIsOn) {
  WorkArea& table = open(1, true);
  table.goTo(2);
  table.deleteRecord();
  table.goTo(5);
  table.deleteRecord();
  EXPECT_TRUE(table.deleted());
  // The current record stays readable and writable once marked.
  table.put("NAME", Value("weg"));
  EXPECT_EQ(table.get("NAME").text(), "weg     ");
  // With the setting off, a deletion mark alone hides nothing.
  EXPECT_EQ(walk(table), (std::vector<int>{1, 2, 3, 4, 5}));
  setDeletedHidden(true);
  EXPECT_EQ(walk(table), (std::vector<int>{1, 3, 4}));
  table.goBottom();
  EXPECT_EQ(table.recNo(), 4u);
  // goTo() reaches a hidden record, which is what lets recall() take its mark off. Record 2 then
  // shows again while 5 stays hidden, and lastRec() counts both.
  table.goTo(2);
  EXPECT_EQ(table.recNo(), 2u);
  table.recall();
  EXPECT_EQ(walk(table), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(table.lastRec(), 5u);
}

TEST_F(WorkAreaTest, FilterHidesRecordsUntilCleared) {
  WorkArea& table = open();
  // The condition reads through current(), not through the table variable, so it depends on which
  // area is selected while it runs.
  table.setFilter([] { return static_cast<int>(current().get("NR").num()) % 2 == 1; }, "odd");
  EXPECT_EQ(walk(table), (std::vector<int>{1, 3, 5}));
  table.goBottom();
  table.skip(-1);
  EXPECT_EQ(table.recNo(), 3u);
  EXPECT_EQ(table.filterText(), "odd");
  table.clearFilter();
  EXPECT_EQ(walk(table), (std::vector<int>{1, 2, 3, 4, 5}));

  // A filter given as text needs its expression made known first; the text that is not a valid
  // expression throws when it is set, not during a walk.
  testing::installExpressions({{"NR > 3", [] { return Value(current().get("NR").num() > 3); }}});
  table.setFilter("NR > 3");
  EXPECT_EQ(walk(table), (std::vector<int>{4, 5}));
  EXPECT_THROW(table.setFilter("Unsinn("), Error);
}

TEST_F(WorkAreaTest, LocateAndContinue) {
  WorkArea& table = open();
  auto even = [] { return static_cast<int>(current().get("NR").num()) % 2 == 0; };
  EXPECT_TRUE(table.locate(even));
  EXPECT_EQ(table.recNo(), 2u);
  EXPECT_TRUE(table.continueLocate());
  EXPECT_EQ(table.recNo(), 4u);
  // Records 2 and 4 are the even ones, so the third search runs out: the table ends at eof and
  // found() turns false.
  EXPECT_FALSE(table.continueLocate());
  EXPECT_TRUE(table.eof());
  EXPECT_FALSE(table.found());
  EXPECT_FALSE(table.locate([] { return false; }));
}

TEST_F(WorkAreaTest, SharedWritesNeedTheRecordLock) {
  WorkArea& table = open();
  table.goTo(3);
  EXPECT_THROW(table.put("NAME", Value("x")), Error);
  EXPECT_THROW(table.deleteRecord(), Error);
  // lock() without a number takes the current record. A lock on the whole file serves as well as a
  // record lock for writing.
  ASSERT_TRUE(table.lock());
  table.put("NAME", Value("x"));
  table.unlockAll();
  EXPECT_THROW(table.put("NAME", Value("y")), Error);
  ASSERT_TRUE(table.lockFile());
  table.put("NAME", Value("y"));
}

TEST_F(WorkAreaTest, LocksBelongToTheWorkArea) {
  WorkArea& first = open(1, false, "EINS");
  WorkArea& second = open(2, false, "ZWEI");
  EXPECT_TRUE(first.lock(2));
  EXPECT_TRUE(first.lock(4));
  EXPECT_TRUE(first.lock(2));  // held: granted again
  EXPECT_FALSE(netErr());
  EXPECT_EQ(first.lockedRecords(), (std::vector<RecNo>{2, 4}));
  EXPECT_FALSE(second.lock(2));
  EXPECT_TRUE(netErr());
  EXPECT_TRUE(second.lock(3));
  EXPECT_FALSE(netErr());
  // A file lock fails while another area holds even one record: first holds 2 and 4 here, and
  // below second holds 2 and 3.
  EXPECT_FALSE(second.lockFile());
  first.unlock(2);
  EXPECT_TRUE(second.lock(2));
  EXPECT_FALSE(first.lockFile());
  second.unlockAll();
  EXPECT_TRUE(second.lockedRecords().empty());
  first.unlockAll();
  EXPECT_TRUE(first.lockFile());
  EXPECT_FALSE(second.lock(1));
  // Closing one area keeps the other's locks.
  second.close();
  // A file lock counts as holding each record, so 5 is locked without having been named. The third
  // area is refused it, which shows the lock outlived the close of second.
  EXPECT_TRUE(first.isLocked(5));
  WorkArea& third = open(3, false, "DREI");
  EXPECT_FALSE(third.lock(5));
}

TEST_F(WorkAreaTest, ExclusiveOpenRefusedWhileSharedElsewhere) {
  open(1, false, "EINS");
  OpenOptions exclusive;
  exclusive.exclusive = true;
  exclusive.alias = "ZWEI";
  // A refused open returns false and leaves the area closed. The last open checks the reverse, a
  // shared request against an exclusive holder.
  EXPECT_FALSE(area(2).use("t", exclusive));
  EXPECT_TRUE(netErr());
  EXPECT_FALSE(area(2).isOpen());
  area(1).close();
  EXPECT_TRUE(area(2).use("t", exclusive));
  EXPECT_FALSE(netErr());
  OpenOptions shared;
  shared.alias = "DREI";
  EXPECT_FALSE(area(3).use("t", shared));
  EXPECT_TRUE(netErr());
}

TEST_F(WorkAreaTest, ExclusiveUseSettingMakesEveryOpenExclusive) {
  setExclusiveUse(true);
  WorkArea& table = open();
  EXPECT_TRUE(table.isExclusive());
  OpenOptions shared;
  shared.alias = "ZWEI";
  // The setting is turned off before the second open, so that open asks for shared use and fails
  // just because area 1 is still exclusive.
  setExclusiveUse(false);
  EXPECT_FALSE(area(2).use("t", shared));
}

TEST_F(WorkAreaTest, AppendBlankIsCurrentAndLocked) {
  WorkArea& table = open(1, false, "EINS");
  ASSERT_TRUE(table.appendBlank());
  EXPECT_EQ(table.recNo(), 6u);
  // The new record comes locked, so a shared table can fill it without a call to lock().
  EXPECT_TRUE(table.isLocked(6));
  EXPECT_EQ(table.get("NAME").text(), "        ");
  table.put("NR", Value(6));
  table.unlockAll();
  WorkArea& other = open(2, false, "ZWEI");
  ASSERT_TRUE(other.lockFile());
  EXPECT_FALSE(table.appendBlank());
  EXPECT_TRUE(netErr());
  other.unlockAll();
  EXPECT_TRUE(table.appendBlank());
  // Number 7 shows that the refused append left no record behind.
  EXPECT_EQ(table.recNo(), 7u);
}

TEST_F(WorkAreaTest, SharedOpenSeesWhatOthersWrote) {
  WorkArea& reader = open(1, false, "LESER");
  WorkArea& writer = open(2, false, "SCHREIBER");
  reader.goBottom();
  ASSERT_TRUE(writer.appendBlank());
  writer.put("NR", Value(6));
  writer.goTo(3);
  ASSERT_TRUE(writer.lock());
  writer.put("NAME", Value("neu"));
  writer.unlockAll();
  // The reader stood on the last record before the append; its skip must find record 6 instead of
  // eof.
  reader.skip();
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.get("NR").num(), 6);
  EXPECT_EQ(reader.lastRec(), 6u);
  reader.goTo(3);
  EXPECT_EQ(reader.get("NAME").text(), "neu     ");
}

TEST_F(WorkAreaTest, AliasesSelectAreas) {
  WorkArea& table = open(3);
  EXPECT_EQ(table.alias(), "T");
  EXPECT_EQ(findArea("t"), &table);
  EXPECT_EQ(findArea("X"), nullptr);
  OpenOptions sameAlias;
  EXPECT_THROW(static_cast<void>(area(4).use("t", sameAlias)), Error);
  select(3);
  EXPECT_EQ(&current(), &table);
  {
    SelectScope scope(1);
    EXPECT_EQ(selected(), 1);
  }
  EXPECT_EQ(selected(), 3);
  EXPECT_EQ(freeArea(), 1);
  EXPECT_THROW(area(0), Error);
  EXPECT_THROW(area(kAreaCount + 1), Error);
  closeAll();
  // Closing leaves the WorkArea object in its slot, so the reference is still valid here.
  EXPECT_FALSE(table.isOpen());
}

TEST_F(WorkAreaTest, MissingTableIsAnError) {
  EXPECT_THROW(static_cast<void>(area(1).use("fehlt")), Error);
  // A missing file throws and leaves netErr() false, unlike an open that others block.
  EXPECT_FALSE(netErr());
}

}  // namespace
}  // namespace rt::db
