/*
 * Checks a table's indexes from two sides: the bytes of the NTX file on disk, and the order in
 * which a work area then walks, seeks, filters and updates its records. A test starts from a new
 * five-record table, opens it in work area 1 and compares lists of record numbers with the order
 * its keys call for. The tests on damage change bytes in a closed index file and open it again,
 * expecting either an error that names the file or an index built anew. The expected numbers rest
 * on the fixture's rows and on the installed key functions, so a change to either reaches most
 * tests.
 */
#include "rt/db/internal/order.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"

namespace rt::db {
namespace {

using namespace rt::literals;

// Binary, so that the offsets the tests use are those on disk. A file that can't be opened gives
// an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so that a shortened string also leaves a shorter file. The stream closes on
// return, before the index is opened again.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The key expressions these tests use, as the evaluator would compute them.
void installKeys() {
  // Each text is spelt as the tests pass it to createIndex. The functions read the current record,
  // so they give the key of whichever record the work area stands on. The str key is text six wide
  // (-5 gives "    -5"), while the plain auftrnr key stays a number.
  testing::installExpressions({
      {"str(auftrnr,6,0)", [] { return Value(formatNumber(current().get("AUFTRNR").num(), 6, 0)); }},
      {"Upper(name)", [] { return Value(upper(current().get("NAME").text())); }},
      {"auftrnr", [] { return current().get("AUFTRNR"); }},
      {"datum", [] { return current().get("DATUM"); }},
  });
}

const Structure kLayout = {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}, {"DATUM", 'D', 8}};

class OrderTest : public testing::TableTest {
 protected:
  // Record numbers follow the rows from 1. Records 2 and 4 share the number 10 to show how equal
  // keys are ordered, record 2 has an umlaut in code page 850, and record 5 is negative. The rows
  // leave DATUM out.
  OrderTest() {
    installKeys();
    testing::makeTable(file("BEST.DBF"), kLayout,
                       {{Value(30), Value("Zander")},
                        {Value(10), Value("müller"_cp850)},
                        {Value(20), Value("Adam")},
                        {Value(10), Value("Mueller")},
                        {Value(-5), Value("Muller")}});
  }
  // Every call uses work area 1, so a reference from an earlier call means the same area. A failed
  // opening is recorded but doesn't stop the test.
  WorkArea& open(bool exclusive, std::vector<std::string> indexes = {}) {
    OpenOptions options;
    options.exclusive = exclusive;
    options.indexes = std::move(indexes);
    EXPECT_TRUE(area(1).use("best", options));
    return area(1);
  }
  static std::vector<RecNo> walk(WorkArea& table) {
    std::vector<RecNo> records;
    for (table.goTop(); !table.eof(); table.skip()) records.push_back(table.recNo());
    return records;
  }
  static std::vector<RecNo> walkBack(WorkArea& table) {
    std::vector<RecNo> records;
    // Stepping back from the first record sets bof but stays on that record, so the loop must ask
    // bof and not wait for a new number. The eof test covers a table with nothing to show.
    for (table.goBottom(); !table.bof() && !table.eof(); table.skip(-1)) {
      records.push_back(table.recNo());
      // Ends a walk that comes round to its starting record, as links that form a ring could make
      // it do.
      if (table.recNo() == records.front() && records.size() > 1) break;
    }
    return records;
  }
};

TEST_F(OrderTest, HeaderPageHoldsTheFormatsFields) {
  WorkArea& table = open(true);
  table.createIndex("xauftrnr", "str(auftrnr,6,0)");
  table.close();
  std::string ntx = readFile(file("xauftrnr.NTX"));
  // One header page and one leaf of 1024 bytes each: five keys fit on a single page, which is
  // therefore also the root.
  ASSERT_EQ(ntx.size(), 2048u);
  EXPECT_EQ(ntx.substr(0, 2), std::string("\x06\x00", 2));
  EXPECT_EQ(ntx.substr(4, 4), std::string("\x00\x04\x00\x00", 4));  // root: page 1
  EXPECT_EQ(ntx.substr(8, 4), std::string(4, '\0'));                // no free page
  EXPECT_EQ(ntx.substr(12, 2), std::string("\x0E\x00", 2));         // item size 6 + 8
  EXPECT_EQ(ntx.substr(14, 2), std::string("\x06\x00", 2));         // key size
  // A page holds a two-byte count, then a two-byte offset and a 14-byte item for each key and for
  // one item more. 62 keys take 2 + 63 * 16 = 1010 bytes; 63 would need 1026.
  EXPECT_EQ(ntx.substr(18, 2), std::string("\x3E\x00", 2));         // 62 keys a page
  EXPECT_EQ(ntx.substr(20, 2), std::string("\x1F\x00", 2));         // half of them
  EXPECT_EQ(ntx.substr(22, 17), std::string("str(auftrnr,6,0)\0", 17));
  EXPECT_EQ(ntx[1020], '\0');
  // The leaf: five keys, each item child page, record number, key.
  std::string page = ntx.substr(1024);
  EXPECT_EQ(page.substr(0, 2), std::string("\x05\x00", 2));
  // Offsets are two bytes, low byte first, counted from the start of the page. The casts keep a
  // byte above 127 from turning negative.
  std::size_t first = static_cast<unsigned char>(page[2]) | static_cast<unsigned char>(page[3]) << 8;
  EXPECT_EQ(page.substr(first, 14), std::string("\0\0\0\0\x05\0\0\0    -5", 14));
  std::size_t second = static_cast<unsigned char>(page[4]) | static_cast<unsigned char>(page[5]) << 8;
  // Keys 10 belong to records 2 and 4; the lower record number comes first.
  EXPECT_EQ(page.substr(second, 14), std::string("\0\0\0\0\x02\0\0\0    10", 14));
}

TEST_F(OrderTest, WalksInKeyOrderWithEqualKeysInRecordOrder) {
  WorkArea& table = open(true);
  table.createIndex("xname", "Upper(name)");
  EXPECT_EQ(walk(table), (std::vector<RecNo>{3, 4, 5, 2, 1}));  // ADAM MUELLER MULLER MÜLLER ZANDER
  // A newly created index takes control, so the next walk follows the number and no longer the
  // name.
  table.createIndex("xauftrnr", "str(auftrnr,6,0)");
  EXPECT_EQ(walk(table), (std::vector<RecNo>{5, 2, 4, 3, 1}));
  EXPECT_EQ(walkBack(table), (std::vector<RecNo>{1, 3, 4, 2, 5}));
  table.goTop();
  table.skip(-1);
  EXPECT_TRUE(table.bof());
  EXPECT_EQ(table.recNo(), 5u);
  // goTo goes by record number, yet the skip after it goes by key: from 10 in record 4 to 20 in
  // record 3.
  table.goTo(4);
  table.skip();
  EXPECT_EQ(table.recNo(), 3u);
  table.setOrder(0);
  EXPECT_EQ(walk(table), (std::vector<RecNo>{1, 2, 3, 4, 5}));
}

// Wide records, so that the build reads the table in several blocks, the last
// one short; on a shared open and on an exclusive one.
TEST_F(OrderTest, BuildsOverATableOfManyBlocks) {
  Structure wide = kLayout;
  for (const char* name : {"FILL1", "FILL2", "FILL3", "FILL4"}) wide.push_back({name, 'C', 250});
  std::vector<std::vector<Value>> rows;
  // 7919 and 1000 share no factor, so the 700 keys are all different and well shuffled: 0, 919,
  // 838 and so on. The expected order thus has no ties.
  for (int i = 0; i < 700; ++i) rows.push_back({Value(i * 7919 % 1000), Value("x")});
  testing::makeTable(file("BEST.DBF"), wide, rows);
  std::vector<RecNo> expected(rows.size());
  for (RecNo record = 1; record <= expected.size(); ++record) expected[record - 1] = record;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](RecNo a, RecNo b) { return rows[a - 1][0].num() < rows[b - 1][0].num(); });
  for (bool exclusive : {false, true}) {
    WorkArea& table = open(exclusive);
    table.createIndex("xauftrnr", "str(auftrnr,6,0)");
    EXPECT_EQ(walk(table), expected) << exclusive;
    table.close();
  }
}

TEST_F(OrderTest, SeekExactPartialSoftAndNotFound) {
  WorkArea& table = open(false);
  table.createIndex("xname", "Upper(name)");
  struct Case {
    std::string key;
    bool soft;
    bool found;
    RecNo record;  // 6: eof
  };
  // A shorter key matches by its beginning and lands on the first such record, so "MU" gives
  // MUELLER and the empty key the first record of all. "MUF" matches nothing: a soft seek stops at
  // the next higher key, MULLER in record 5, and still reports not found, while a plain one goes
  // to eof. "ZZ" lies past the last key, so even a soft seek ends at eof.
  const std::vector<Case> cases = {
      {"ADAM", false, true, 3}, {"MUELLER   ", false, true, 4},
      {"MU", false, true, 4},   {std::string("MÜ"_cp850), false, true, 2},
      {"", false, true, 3},     {"MUF", false, false, 6},
      {"MUF", true, false, 5},  {"ZZ", true, false, 6},
      {"A", true, true, 3},     {"ADAMS", false, false, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.seek(Value(c.key), c.soft), c.found) << c.key;
    EXPECT_EQ(table.found(), c.found) << c.key;
    EXPECT_EQ(table.recNo(), c.record) << c.key;
    EXPECT_EQ(table.eof(), c.record == 6) << c.key;
  }
  setSoftSeek(true);
  // Without a second argument the seek takes the global setting, so "B" stops at MUELLER.
  EXPECT_FALSE(table.seek(Value("B")));
  EXPECT_EQ(table.recNo(), 4u);
}

TEST_F(OrderTest, NumericAndDateKeysSortAsTheirValues) {
  WorkArea& table = open(true);
  table.createIndex("xadran", "auftrnr");
  EXPECT_EQ(walk(table), (std::vector<RecNo>{5, 2, 4, 3, 1}));
  EXPECT_TRUE(table.seek(Value(20)));
  EXPECT_EQ(table.recNo(), 3u);
  EXPECT_TRUE(table.seek(Value(-5)));
  EXPECT_EQ(table.recNo(), 5u);
  table.goTo(1);
  // Negative numbers of different size show that the sign counts: -100, -6, -5 is the right order,
  // where comparing digits alone would turn it round.
  table.put("AUFTRNR", Value(-100));
  table.goTo(3);
  table.put("AUFTRNR", Value(-6));
  EXPECT_EQ(walk(table), (std::vector<RecNo>{1, 3, 5, 2, 4}));

  for (RecNo record = 1; record <= 5; ++record) {
    table.goTo(record);
    // Record 1 gets 10 January, record 3 the 8th, record 4 the 7th and record 5 the 6th, so the
    // dates run against the record numbers.
    table.put("DATUM", record == 2 ? Value(Date()) : Value(Date::fromYmd(2020, 1, 1) + static_cast<int>(10 - record)));
  }
  table.createIndex("xdatum", "datum");
  EXPECT_EQ(walk(table), (std::vector<RecNo>{2, 5, 4, 3, 1}));  // the empty date first
  EXPECT_TRUE(table.seek(Value(Date::fromYmd(2020, 1, 7))));
  EXPECT_EQ(table.recNo(), 4u);
}

TEST_F(OrderTest, EveryOpenIndexFollowsAppendsReplacesAndDeletes) {
  {
    WorkArea& table = open(true);
    table.createIndex("xname", "Upper(name)");
    table.createIndex("xauftrnr", "str(auftrnr,6,0)");
    table.close();
  }
  // The order of the list counts: the first index named controls, whatever order they were created
  // in.
  WorkArea& table = open(false, {"xauftrnr", "xname"});
  EXPECT_EQ(table.indexCount(), 2);
  EXPECT_EQ(table.order(), 1);
  EXPECT_EQ(table.indexKey(), "str(auftrnr,6,0)");
  EXPECT_EQ(table.indexKey(2), "Upper(name)");
  ASSERT_TRUE(table.appendBlank());
  table.put("AUFTRNR", Value(15));
  table.put("NAME", Value("Berg"));
  table.unlockAll();
  EXPECT_EQ(walk(table), (std::vector<RecNo>{5, 2, 4, 6, 3, 1}));
  // A written key moves its record before any further move.
  table.goTo(1);
  ASSERT_TRUE(table.lock());
  table.put("AUFTRNR", Value(12));
  // With 12 in place of 30, record 1 now stands between 10 and 15, so the next record is 6. From
  // its old place at the end the skip would have reached eof.
  table.skip();
  EXPECT_EQ(table.recNo(), 6u);
  table.goTo(2);
  ASSERT_TRUE(table.lock());
  table.deleteRecord();
  table.unlockAll();
  setDeletedHidden(true);
  EXPECT_EQ(walk(table), (std::vector<RecNo>{5, 4, 1, 6, 3}));
  // Record 2 has this key too and comes first, but it is deleted and hidden, so the seek passes on
  // to record 4.
  EXPECT_TRUE(table.seek(Value("    10")));
  EXPECT_EQ(table.recNo(), 4u);
  table.setOrder(2);
  EXPECT_EQ(walk(table), (std::vector<RecNo>{3, 6, 4, 5, 1}));
  table.close();

  // Deleted records keep their keys until a pack.
  WorkArea& check = open(true);
  EXPECT_TRUE(checkIndex(check, file("xauftrnr.NTX")).empty());
  EXPECT_TRUE(checkIndex(check, file("xname.NTX")).empty());
  check.openIndex("xname");
  check.openIndex("xauftrnr");
  check.pack();
  EXPECT_EQ(check.lastRec(), 5u);
  EXPECT_TRUE(checkIndex(check, file("xauftrnr.NTX")).empty());
  // The pack removed record 2, so the old records 3 to 6 are now 2 to 5. Unlike createIndex,
  // openIndex leaves control with the index opened before it.
  EXPECT_EQ(walk(check), (std::vector<RecNo>{2, 5, 3, 4, 1}));  // the first index opened controls
  check.zap();
  EXPECT_TRUE(walk(check).empty());
  EXPECT_TRUE(checkIndex(check, file("xname.NTX")).empty());
}

TEST_F(OrderTest, FilterAndDeletedRecordsAreHiddenInKeyOrder) {
  WorkArea& table = open(true);
  table.createIndex("xauftrnr", "str(auftrnr,6,0)");
  table.setFilter([] { return current().get("AUFTRNR").num() != 10; });
  EXPECT_EQ(walk(table), (std::vector<RecNo>{5, 3, 1}));
  EXPECT_FALSE(table.seek(Value("    10")));
  table.setFilter([] { return current().get("AUFTRNR").num() != 20; });
  // The key is a beginning of "    20", but the filter hides that record. The soft seek moves on
  // to "    30" in record 1, which doesn't match, so the result is false.
  EXPECT_TRUE(table.seek(Value("    2"), true) == false);
  EXPECT_EQ(table.recNo(), 1u);
}

TEST_F(OrderTest, CreateIndexReplacesTheFileAndClearIndexesLeavesNaturalOrder) {
  WorkArea& table = open(true);
  table.createIndex("xtemp", "Upper(name)");
  table.createIndex("xtemp", "str(auftrnr,6,0)");
  table.close();
  WorkArea& again = open(true, {"xtemp"});
  EXPECT_EQ(again.indexKey(), "str(auftrnr,6,0)");
  again.clearIndexes();
  EXPECT_EQ(again.indexCount(), 0);
  EXPECT_EQ(walk(again), (std::vector<RecNo>{1, 2, 3, 4, 5}));
  // A seek needs a controlling index; in natural order it throws.
  EXPECT_THROW(again.seek(Value("x")), Error);
  EXPECT_THROW(again.openIndex("fehlt"), Error);
}

struct IndexDamage {
  const char* name;
  // Edits the whole file as a string, at fixed offsets. KeyLargerThanAPage, for one, sets the key
  // size to 0x0410, which is 1040 bytes and more than a page of 1024.
  std::function<void(std::string&)> change;
};

// The leading :: is needed, since plain testing means rt::db::testing here. Tests that don't call
// GetParam can use this fixture through TEST_F too.
class DamagedIndexTest : public OrderTest, public ::testing::WithParamInterface<IndexDamage> {
 protected:
  // 305 records and their index, changed as the case has it.
  void damage(const std::function<void(std::string&)>& change) {
    WorkArea& table = open(true);
    // 305 keys are more than the 62 a page holds, so the root has links to child pages that a case
    // can damage.
    for (int i = 0; i < 300; ++i) {
      EXPECT_TRUE(table.appendBlank());
      table.put("AUFTRNR", Value(i));
    }
    table.createIndex("xauftrnr", "str(auftrnr,6,0)");
    table.close();
    std::string bytes = readFile(file("xauftrnr.NTX"));
    change(bytes);
    writeFile(file("xauftrnr.NTX"), bytes);
  }
};

// Whether the order is walked and sought, or its records are read at once.
TEST_P(DamagedIndexTest, RaisesAnErrorNamingTheFile) {
  damage(GetParam().change);
  const std::vector<std::pair<const char*, std::function<void(WorkArea&)>>> reads = {
      {"walks and a seek",
       [&](WorkArea& damaged) {
         walk(damaged);
         walkBack(damaged);
         damaged.seek(Value("   150"));
       }},
      {"records at once", [](WorkArea& damaged) { static_cast<void>(damaged.visibleRecords()); }}};
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    try {
      // The opening is inside the try because some damage may show there already, before anything
      // is read.
      read(open(true, {"xauftrnr"}));
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.file(), file("xauftrnr.NTX").string()) << error.what();
    }
  }
}

// The root of a 305-key index is the last page; its first item's child link is at 2 + 63 * 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedIndexTest,
    ::testing::Values(IndexDamage{"NotAnIndex", [](std::string& b) { b[0] = 'X'; }},
                      IndexDamage{"ShortFile", [](std::string& b) { b.resize(100); }},
                      IndexDamage{"KeyLargerThanAPage",
                                  [](std::string& b) { b[14] = 0x10, b[15] = 0x04, b[12] = 0x18, b[13] = 0x04; }},
                      IndexDamage{"RootPastTheEnd", [](std::string& b) { b[6] = 0x7F; }},
                      IndexDamage{"BadPageNumber", [](std::string& b) { b[b.size() - 1024 + 128] = 0x33; }},
                      IndexDamage{"CycleInThePageLinks",
                                  [](std::string& b) {
                                    // Bytes 4 to 7 of the header give the root's position. Written
                                    // over the root's first child link, they make the root its own
                                    // child.
                                    std::string root = b.substr(4, 4);
                                    b.replace(b.size() - 1024 + 128, 4, root);
                                  }},
                      IndexDamage{"TooManyKeysOnAPage", [](std::string& b) { b[1024] = 100; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that a writer or a rebuild cut off left marked: the opening, which
// holds the table alone, builds it anew from the key it names.
TEST_F(DamagedIndexTest, AFileCutOffWhileWrittenIsBuiltAnewByAnOpeningAlone) {
  for (const IndexDamage& cut : {IndexDamage{"CutOffWhileWriting", [](std::string& b) { b[1020] = 1; }},
                                 IndexDamage{"RebuildCutOff", [](std::string& b) { b[1021] = 1; }}}) {
    SCOPED_TRACE(cut.name);
    damage(cut.change);
    WorkArea& table = open(false, {"xauftrnr"});
    // Each pass appends 300 more records to the same table, 305 and then 605, so the count is
    // compared with lastRec and not with a fixed number.
    EXPECT_EQ(walk(table).size(), table.lastRec());
    EXPECT_TRUE(table.seek(Value("   150")));
    EXPECT_TRUE(checkIndex(table, file("xauftrnr.NTX")).empty());
    table.close();
  }
}

}  // namespace
}  // namespace rt::db
