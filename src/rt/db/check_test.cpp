/*
 * Writes a sound table, damages its file directly, then opens it and expects the checks to name
 * the damage. Zeroed fields go through both checkTable and readWhole, wrong lengths through
 * readWhole alone, and an undamaged table must pass both. Each case starts from a newly written
 * table, since the damage stays in the file.
 */
#include "rt/db/check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/core/error.h"
#include "rt/db/db_testing.h"
#include "rt/db/workareas.h"

namespace rt::db {
namespace {

// Record bytes: the deletion flag, then the fields in this order.
const Structure kLayout = {{"NAME", 'C', 8}, {"BETRAG", 'N', 6, 2}, {"AM", 'D', 8}, {"BEZAHLT", 'L', 1}};

class CheckTest : public testing::TableTest {
 protected:
  CheckTest() { makeSound(); }
  void makeSound() {
    const std::vector<Value> row = {Value(std::string("Meier")), Value(12.5), Value(Date::fromYmd(2024, 3, 1)),
                                    Value(true)};
    // Two equal rows let a case damage record 2 with a sound record before it.
    testing::makeTable(file("T.DBF"), kLayout, {row, row});
  }
  WorkArea& open() {
    EXPECT_TRUE(area(1).use("t"));
    return area(1);
  }
};

// Zero bytes read as blanks in a text, as false in a logical field: in any
// field they are damage, the record and field named.
TEST_F(CheckTest, ZeroBytesInAnyFieldAreDamage) {
  // A record is 24 bytes: the flag at 0, NAME at 1 to 8, BETRAG at 9 to 14, AM at 15 to 22 and
  // BEZAHLT at 23. The case {7, 2} zeroes only the last two bytes of NAME, which must be enough.
  const struct Case {
    std::size_t from;
    std::size_t count;
    const char* finding;
  } cases[] = {
      {1, 8, "Satz 2: Nullbytes im Feld NAME"},     {7, 2, "Satz 2: Nullbytes im Feld NAME"},
      {9, 6, "Satz 2: Nullbytes im Feld BETRAG"},   {15, 8, "Satz 2: Nullbytes im Feld AM"},
      {23, 1, "Satz 2: Nullbytes im Feld BEZAHLT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finding);
    makeSound();
    testing::zeroRecordBytes(file("T.DBF"), 2, c.from, c.count);
    WorkArea& table = open();
    // Comparing the whole list also proves that record 1 and the other fields bring no findings.
    EXPECT_EQ(checkTable(table), std::vector<std::string>{c.finding});
    try {
      readWhole(table);
      ADD_FAILURE() << "read whole";
    } catch (const Error& error) {
      EXPECT_EQ(error.description(), c.finding);
      EXPECT_EQ(std::filesystem::path(error.file()).filename(), "T.DBF");
    }
    table.close();
  }
}

// A table from another site holds its counted records and its end mark, which
// other writers may leave off; anything more would go unread.
TEST_F(CheckTest, ALengthOtherThanTheCountsIsDamage) {
  const std::filesystem::path path = file("T.DBF");
  // The returned function keeps only a view of the bytes, so callers must pass text that outlives
  // it, as string literals do.
  const auto tail = [&path](std::string_view bytes) {
    return [&path, bytes] {
      std::ofstream(path, std::ios::binary | std::ios::app)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
  };
  const auto size = [&path] { return std::filesystem::file_size(path); };
  const struct Case {
    const char* name;
    std::function<void()> change;
    const char* finding;  // "" reads whole
  } cases[] = {
      {"without its end mark", [&] { std::filesystem::resize_file(path, size() - 1); }, ""},
      {"count one short", [&] { testing::setRecordCount(path, 1); },
       "Tabelle beschädigt: die Datei hält 1 Satz mehr, als ihr Kopf zählt"},
      {"count two short", [&] { testing::setRecordCount(path, 0); },
       "Tabelle beschädigt: die Datei hält 2 Sätze mehr, als ihr Kopf zählt"},
      {"bytes after the end mark", tail("xyz"), "Tabelle beschädigt: 3 Bytes hinter der Endemarke"},
      {"part of a record instead of the end mark",
       [&] {
         // Dropping the last byte takes off the end mark. The five bytes that follow look like a
         // record's start: a blank deletion flag, then "Meie".
         std::filesystem::resize_file(path, size() - 1);
         tail(" Meie")();
       },
       "Tabelle beschädigt: 5 Bytes hinter dem letzten Satz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeSound();
    c.change();
    WorkArea& table = open();
    try {
      readWhole(table);
      // Reached only when nothing was thrown, so a case that expects damage fails here against the
      // empty text.
      EXPECT_EQ(std::string(), c.finding);
    } catch (const Error& error) {
      // Findings are in code page 850 and these literals in UTF-8, so "hält" would differ without
      // the conversion.
      EXPECT_EQ(error.description(), rt::utf8ToCp850(c.finding));
      EXPECT_EQ(std::filesystem::path(error.file()).filename(), "T.DBF");
    }
    table.close();
  }
}

TEST_F(CheckTest, ASoundTableReadsWhole) {
  WorkArea& table = open();
  EXPECT_TRUE(checkTable(table).empty());
  EXPECT_NO_THROW(readWhole(table));
}

}  // namespace
}  // namespace rt::db
