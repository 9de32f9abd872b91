// An index file as another writer leaves it: an item table that no longer
// runs in slot order, a free page in the free list, a version counter well on.
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"

namespace rt::db {
namespace {

using namespace rt::literals;

// Builds an index file byte by byte, opens it with its table through the ordinary work area, and
// checks that it reads and updates correctly. The fixture's constructor writes the table first,
// then a header and four 1024-byte pages whose record numbers and page offsets must agree with it.
// One test only reads; the other appends and replaces keys until a page splits. Both finish with
// checkIndex over the same file.
constexpr std::size_t kKeySize = 10, kItemSize = kKeySize + 8, kMaxKeys = 50;

void put16(std::string& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A page whose items lie in the page in reverse slot order, as after inserts.
std::string page(const std::vector<std::pair<std::string, RecNo>>& entries,
                 const std::vector<std::uint32_t>& children) {
  // Zero filling leaves unused slots with child 0 and record 0.
  std::string bytes(1024, '\0');
  put16(bytes, 0, entries.size());
  const std::size_t base = 2 + (kMaxKeys + 1) * 2;
  // Runs one slot past the last key, since a page with n keys has n + 1 children.
  for (std::size_t slot = 0; slot <= kMaxKeys; ++slot) {
    // With base 104, slot 0 lies at 104 + 50 * 18 = 1004 and ends at 1022, inside the page; slot
    // 50 lies at 104.
    std::size_t item = base + (kMaxKeys - slot) * kItemSize;
    put16(bytes, 2 + 2 * slot, item);
    if (slot < children.size()) put32(bytes, item, children[slot]);
    if (slot < entries.size()) {
      put32(bytes, item + 4, entries[slot].second);
      padRight(entries[slot].first, kKeySize).copy(bytes.data() + item + 8, kKeySize);
    }
  }
  return bytes;
}

class NtxForeignTest : public testing::TableTest {
 protected:
  NtxForeignTest() {
    testing::installExpressions({{"Upper(name)", [] { return Value(upper(current().get("NAME").text())); }}});
    // Position gives the record number the pages below refer to: Zander is 1, Ahrens 6.
    const char* names[] = {"Zander", "Adam", "Müller", "Bauer", "Mayer", "Ahrens"};
    std::vector<std::vector<Value>> rows;
    for (const char* name : names) rows.push_back({Value(utf8ToCp850(name))});
    testing::makeTable(file("BEST.DBF"), {{"NAME", 'C', kKeySize}}, rows);

    std::string header(1024, '\0');
    put16(header, 0, 6);
    put16(header, 2, 41);        // version
    put32(header, 4, 2 * 1024);  // root
    put32(header, 8, 3 * 1024);  // free list: page 3
    put16(header, 12, kItemSize);
    put16(header, 14, kKeySize);
    put16(header, 18, kMaxKeys);
    put16(header, 20, kMaxKeys / 2);
    // Order::open compiles this text, so it has to match the expression installed above.
    std::string("Upper(name)").copy(header.data() + 22, 11);
    std::ofstream out(file("xname.ntx"), std::ios::binary);
    // Write order fixes the offsets: leaf at 1024, root at 2048, free page at 3072, right leaf at
    // 4096.
    out << header << page({{"ADAM", 2}, {"AHRENS", 6}, {"BAUER", 4}}, {0, 0, 0, 0})
        << page({{"MAYER", 5}}, {1024, 4 * 1024}) << page({}, {0})
        << page({{upper(utf8ToCp850("MÜLLER")), 3}, {"ZANDER", 1}}, {0, 0, 0});
  }
  static std::vector<std::string> walk(WorkArea& table) {
    std::vector<std::string> names;
    for (table.goTop(); !table.eof(); table.skip()) names.push_back(cp850ToUtf8(trimRight(table.get("NAME").text())));
    return names;
  }
};

TEST_F(NtxForeignTest, OpensWalksAndSeeks) {
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("best", {.indexes = {"xname"}}));
  EXPECT_EQ(walk(table), (std::vector<std::string>{"Adam", "Ahrens", "Bauer", "Mayer", "Müller", "Zander"}));
  // A partial key: the search passes MAYER in the root and lands in the right leaf.
  EXPECT_TRUE(table.seek(Value("MÜ"_cp850)));
  EXPECT_EQ(table.recNo(), 3u);
  EXPECT_TRUE(checkIndex(table, file("xname.ntx")).empty());
}

// The split takes the free page rather than growing the file.
TEST_F(NtxForeignTest, KeptUpToDateUsingItsFreePage) {
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("best", {.indexes = {"xname"}}));
  ASSERT_TRUE(table.lockFile());
  // All these keys sort before MAYER, so the left leaf would need 3 + 60 = 63 keys where 50 fit.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(table.appendBlank());
    table.put("NAME", Value("B" + std::to_string(100 + i)));
  }
  table.goTop();
  // The top record is Adam, so its key moves from the front of the order to the end.
  table.put("NAME", Value("Zwerg"));
  table.unlockAll();
  EXPECT_EQ(std::filesystem::file_size(file("xname.ntx")), 5 * 1024u);
  std::vector<std::string> names = walk(table);
  ASSERT_EQ(names.size(), 66u);
  EXPECT_EQ(names.front(), "Ahrens");
  EXPECT_EQ(names.back(), "Zwerg");
  EXPECT_TRUE(checkIndex(table, file("xname.ntx")).empty());
}

}  // namespace
}  // namespace rt::db
