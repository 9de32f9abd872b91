/*
 * Pins the table format byte by byte and checks how opening treats foreign, damaged and incomplete
 * files. Tables are made through the runtime, read back raw, and in the damage cases altered and
 * written again before they are opened. The layout tests call validate directly and need no file.
 */
#include "rt/db/internal/dbf_header.h"

#include <fstream>
#include <iterator>
#include <string>

using namespace std::string_literals;

#include <gtest/gtest.h>

#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db_testing.h"

namespace rt::db {
namespace {

using namespace rt::literals;
using testing::TableTest;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes are in the file before the test opens it as a table.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class DbfFormatTest : public TableTest {
 protected:
  // Creating a table writes today's date into its header; a fixed clock makes those bytes
  // predictable.
  DbfFormatTest() { setClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 3, 7))); }
};

TEST_F(DbfFormatTest, SmallTableHasTheBytesOfTheFormat) {
  testing::makeTable(file("KUNDE.DBF"),
                     {{"NAME", 'C', 5}, {"BETRAG", 'N', 7, 2}, {"DATUM", 'D', 8}, {"OK", 'L', 1}, {"NOTIZ", 'M', 10}},
                     {{"Mü"_cp850, Value(12.5), Value(Date::fromYmd(2024, 1, 31)), Value(true), Value::memo("Zeile")},
                      {"B", Value(-3.0), Value(Date()), Value(false), Value::memo("")}});
  std::string dbf = readFile(file("KUNDE.DBF"));
  // Fixed part, five descriptors and terminator make 193 bytes, two records of 32 follow, then the
  // end mark: 258.
  ASSERT_EQ(dbf.size(), 32u + 5 * 32 + 1 + 2 * 32 + 1);
  EXPECT_EQ(static_cast<unsigned char>(dbf[0]), 0x83);
  EXPECT_EQ(dbf.substr(1, 3), std::string("\x7C\x03\x07", 3));  // 2024-03-07
  EXPECT_EQ(dbf.substr(4, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(dbf.substr(8, 2), std::string("\xC1\x00", 2));   // 193
  EXPECT_EQ(dbf.substr(10, 2), std::string("\x20\x00", 2));  // 32
  EXPECT_EQ(dbf.substr(12, 20), std::string(20, '\0'));
  // BETRAG is the second field, so its descriptor starts at 32 + 32 = 64.
  std::string betrag = dbf.substr(64, 32);
  EXPECT_EQ(betrag.substr(0, 11), std::string("BETRAG\0\0\0\0\0", 11));
  EXPECT_EQ(betrag[11], 'N');
  EXPECT_EQ(betrag[16], 7);
  EXPECT_EQ(betrag[17], 2);
  EXPECT_EQ(dbf[192], '\x0D');
  // The first record starts right after the header. Its leading blank means not deleted, and
  // numbers and memo block numbers are right-aligned in their fields.
  EXPECT_EQ(dbf.substr(193, 32),
            " M\x81   "
            "  12.50"
            "20240131"
            "T"
            "         1"s);
  // An empty date and an empty memo are stored as blanks; the empty memo takes no block.
  EXPECT_EQ(dbf.substr(225, 32),
            " B    "
            "  -3.00"
            "        "
            "F"
            "          "s);
  EXPECT_EQ(dbf.back(), '\x1A');

  std::string dbt = readFile(file("KUNDE.DBT"));
  // Block 0 is the memo file's own header and the one text fills block 1, so the next free block
  // is 2.
  ASSERT_EQ(dbt.size(), 1024u);
  EXPECT_EQ(dbt.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(dbt.substr(512, 7), "Zeile\x1A\x1A");
}

TEST_F(DbfFormatTest, TableWrittenElsewhereOpens) {
  // Written by hand as another writer would: no end mark, a header with a
  // 0x00 after the terminator, a count below what the file holds.
  std::string header(32, '\0');
  header[0] = 0x03;
  header[4] = 1;
  // One byte more than the descriptor and terminator need, which makes room for the extra 0x00.
  header[8] = 32 + 32 + 2;
  // The deletion mark and a field of width 3.
  header[10] = 4;
  std::string field(32, '\0');
  field.replace(0, 3, "NUM");
  field[11] = 'N';
  field[16] = 3;
  writeFile(file("ALT.DBF"), header + field + "\x0D\x00"s + " 12" + " 34");
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("ALT"));
  EXPECT_EQ(table.lastRec(), 1u);
  EXPECT_EQ(table.get("num").num(), 12);
  EXPECT_EQ(table.get(1).numberWithFormat().width, 3);
  // The header counts one record, so the data after it must stay out of reach.
  table.skip();
  EXPECT_TRUE(table.eof());
}

// One way to spoil a good table: change edits the file's bytes in place, and message is a part of
// the error description expected for it.
struct Damage {
  const char* name;
  std::function<void(std::string&)> change;
  const char* message;
};

class DamagedTableTest : public DbfFormatTest, public ::testing::WithParamInterface<Damage> {};

// parse sees no records, so a fault in record data gets past it and has to surface when the fields
// are read. Both reads therefore sit in the same try block as the opening.
TEST_P(DamagedTableTest, OpenOrReadRaisesAnErrorNamingTheFile) {
  testing::makeTable(file("T.DBF"), {{"N", 'N', 4}, {"M", 'M', 10}}, {{Value(1), Value::memo("x")}});
  std::string bytes = readFile(file("T.DBF"));
  GetParam().change(bytes);
  writeFile(file("T.DBF"), bytes);
  try {
    WorkArea& table = area(1);
    EXPECT_TRUE(table.use("T"));
    table.get(1);
    table.get(2);
    FAIL() << "no error";
  } catch (const Error& error) {
    // Compared as a prefix up to the dot, so the error may name either T.DBF or T.DBT.
    EXPECT_EQ(error.file().rfind(file("T.").string(), 0), 0u) << error.what();
    EXPECT_NE(error.description().find(GetParam().message), std::string::npos) << error.what();
  }
}

// The offsets follow from the two-field table: the header is 97 bytes with its terminator at 96,
// the record's mark is at 97, N at 98 to 101 and M at 102 to 111. Setting byte 5 to 1 turns a
// count of 1 into 257. The expected texts stop before any umlaut, whose byte depends on the code
// page.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTableTest,
    ::testing::Values(
        Damage{"ShortHeader", [](std::string& b) { b.resize(20); }, "Dateikopf zu kurz"},
        Damage{"HeaderLengthTooSmall", [](std::string& b) { b[8] = 10; }, "Kopf"},
        Damage{"HeaderLengthPastFile", [](std::string& b) { b[9] = 0x7F; }, "Kopf"},
        Damage{"CountLargerThanFile", [](std::string& b) { b[5] = 1; }, "Satzzahl"},
        Damage{"RecordLengthWrong", [](std::string& b) { b[10] = 9; }, "Satzl"},
        Damage{"NoTerminator", [](std::string& b) { b[96] = 'X'; }, "Abschluss"},
        Damage{"TextInNumberField", [](std::string& b) { b.replace(98, 4, "12x4"); }, "keine Zahl im Feld N"},
        Damage{"MemoBlockPastEnd", [](std::string& b) { b.replace(102, 10, "       999"); }, "Memoblock 999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The memo field in the header is what demands the memo file, so even a table without records does
// not open.
TEST_F(DbfFormatTest, MemoFileMissingIsAnError) {
  testing::makeTable(file("T.DBF"), {{"M", 'M', 10}});
  std::filesystem::remove(file("T.DBT"));
  EXPECT_THROW(static_cast<void>(area(1).use("T")), Error);
}

TEST(DbfLayoutTest, ImpossibleLayoutsAreRefused) {
  const std::vector<Structure> layouts = {
      {},
      {{"", 'C', 1}},
      {{"ELEVENCHARS", 'C', 1}},
      {{"A B", 'C', 1}},
      {{"A", 'C', 1}, {"a", 'C', 2}},
      {{"D", 'D', 10}},
      {{"L", 'L', 2}},
      {{"M", 'M', 4}},
      {{"N", 'N', 5, 4}},
      {{"X", 'X', 5}},
      {{"C", 'C', 0}},
  };
  for (const Structure& layout : layouts) EXPECT_THROW(DbfHeader::validate(layout, "T"), Error);
  // Both sit at an edge: 3 decimals are the most for width 5, and 300 needs the second width byte.
  EXPECT_NO_THROW(DbfHeader::validate({{"N", 'N', 5, 3}, {"C", 'C', 300}}, "T"));
}

}  // namespace
}  // namespace rt::db
