/*
 * Checks the image routines against real tables that each test opens for exclusive use. The tests
 * for SatzDiff compare blank images with altered copies, those for SatzPut and FeldPut fill a
 * record with recognisable old values, write an image over it and look at which values survived.
 * Tables of cases run the same steps with different area numbers, because the area decides about
 * stamps and trailing fields. The last test sends one long memo text through a read, a write and a
 * second read.
 */
#include "exchange/record_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/db/db.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using rt::db::RecNo;

// Adds to the shared fixture a way to open a table in a chosen area and a source of values that
// differ from a blank record.
class RecordImageTest : public testing::ExchangeTest {
 protected:
  // Leaves the opened area selected, which SatzDiff needs because it takes its field count from
  // the current area.
  rt::db::WorkArea& open(int area, std::string_view table) {
    rt::db::select(area);
    rt::db::OpenOptions options;
    options.exclusive = true;
    EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\" + std::string(table), options));
    return rt::db::current();
  }
  // A value of the field's type that a blank record does not hold.
  static rt::Value changed(const rt::db::FieldSpec& field, int seed) {
    // The seed is the field's position, so at least 1 and never the blank number 0. For dates the
    // remainder keeps the day between 1 and 28: seed 27 gives the 28th, seed 28 the 1st.
    switch (field.type) {
      case 'N': return rt::Value(seed);
      case 'D': return rt::Value(rt::Date::fromYmd(2020, 1, seed % 28 + 1));
      case 'L': return rt::Value(true);
      case 'M': return rt::Value::memo("Notiz " + std::to_string(seed));
      default: return rt::Value(rt::padRight(std::to_string(seed), static_cast<std::size_t>(field.width)));
    }
  }
};

// Turns an image into the positions of its entries that are not nil, counted from 1 like the
// fields, so that a difference can be compared with a short list.
std::vector<int> filled(const RecordImage& image) {
  std::vector<int> positions;
  for (std::size_t n = 0; n < image.size(); ++n)
    if (!image[n].isNil()) positions.push_back(static_cast<int>(n) + 1);
  return positions;
}

// Each case changes the listed fields of a blank image and then checks both results of SatzDiff:
// the difference it returns and the keys it writes into the before image.
TEST_F(RecordImageTest, DifferenceKeepsTheKeysOfItsTableAndTellsTheLastChangedField) {
  struct Case {
    const char* table;
    int openIn;
    int nArea;
    const char* cDatei;
    int n4;
    std::vector<int> changes;  // fields at which the after image differs
    std::vector<int> keys;     // copied into the before image
    std::vector<int> filled;
    int nDiff;
  };
  // A key is filled even when it did not change: with changes {1, 2} in area 2 the image holds 1,
  // 2 and 23, yet nDiff is 2, since the copied keys do not count as differences.
  const Case cases[] = {
      {"vv", 2, 2, "", 0, {}, {1, 23}, {1, 23}, 0},  // equal images: the keys alone
      {"vv", 2, 2, "", 0, {1}, {1, 23}, {1, 23}, 1},
      {"vv", 2, 2, "", 0, {1, 2}, {1, 23}, {1, 2, 23}, 2},
      {"vv", 2, 2, "", 0, {23}, {1, 23}, {1, 23}, 23},
      {"vv", 2, 2, "AUFTR", 0, {}, {1, 23}, {1, 23}, 0},  // the area decides first
      {"vv", 14, 14, "vv", 0, {1, 3, 23}, {1, 23}, {1, 3, 23}, 23},
      {"tvv", 11, 11, "2", 4, {5, 27}, {1, 23}, {1, 5, 23}, 5},  // tracking fields are not compared
      {"auftr", 3, 3, "TT", 0, {6, 14}, {1, 14}, {1, 6, 14}, 14},
      {"auftr", 13, 13, "AUFTR", 0, {14}, {1, 14}, {1, 14}, 14},
      {"auftr", 3, 3, "3", 0, {14}, {1}, {1, 14}, 14},  // changed, so filled, but no key
      {"auftr", 3, 3, "3", 0, {}, {1}, {1}, 0},
      {"best", 1, 1, "BEST", 0, {1, 5, 66}, {1}, {1, 5, 66}, 66},
      {"tbest", 11, 11, "1", 4, {1}, {1}, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " '" + c.cDatei + "' in " + std::to_string(c.nArea));
    rt::db::WorkArea& area = open(c.openIn, c.table);
    // A record number one past the end gives blank values, so both images start equal and differ
    // only where the case says so.
    RecordImage before = SatzGet(c.openIn, area.lastRec() + 1);
    RecordImage after = before;
    for (int n : c.changes) after[static_cast<std::size_t>(n - 1)] = changed(area.field(n), n);
    // Copied before the call, because SatzDiff changes `before` itself.
    const RecordImage blank = before;
    const Difference difference = SatzDiff(c.nArea, before, after, c.cDatei, c.n4);
    // The image spans all fields of the table, also when n4 keeps the last ones out of the
    // comparison.
    EXPECT_EQ(difference.image.size(), static_cast<std::size_t>(area.fieldCount()));
    EXPECT_EQ(filled(difference.image), c.filled);
    EXPECT_EQ(difference.nDiff, c.nDiff);
    for (std::size_t n = 0; n < before.size(); ++n) {
      // Key fields must now hold the after value; every other field must still be blank, even one
      // that the case changed.
      const bool key = std::find(c.keys.begin(), c.keys.end(), static_cast<int>(n) + 1) != c.keys.end();
      EXPECT_TRUE(rt::valuesEqual(before[n], key ? after[n] : blank[n], true)) << "field " << n + 1;
    }
    // Closed here because later cases open the same table again, some of them in another area.
    area.close();
  }
}

// The returned difference is ignored; what counts is the side effect on the before image, which
// for a new line would otherwise have no key to be found by.
TEST_F(RecordImageTest, ANewInsuranceLineGivesItsKeysToTheBlankBeforeImage) {
  rt::db::WorkArea& lines = open(2, "vv");
  RecordImage before = SatzGet(2, 1);
  RecordImage after = before;
  after[0] = rt::Value(4711);
  // The trailing blank shows that the key text is copied as it stands and not brought into a
  // uniform form.
  after[22] = rt::Value("3 ");
  SatzDiff(2, before, after, "2", 0);
  EXPECT_EQ(before[0].num(), 4711);
  EXPECT_EQ(before[22].text(), "3 ");
  // Field 3 is no key, so it stays blank at its full width.
  EXPECT_EQ(before[2].text(), std::string(lines.field(3).width, ' '));
}

// Every case puts known old values into the trailing fields and different ones into the image, so
// the value found afterwards tells whether it was stamped, kept or taken from the image.
TEST_F(RecordImageTest, PutStampsByWorkAreaAndKeepsTheOtherFlagPositions) {
  rt::db::createTable("C:\\QIRA\\TTFL\\FBEST",
                      tables::changeLogLayout(tables::trackingLayout(tables::table("best").fields)));
  // Stamped means SatzPut set the fields itself, Kept that it neither stamped nor copied them,
  // FromImage that it treated them like ordinary fields.
  enum class Tracking { Stamped, Kept, FromImage };
  struct Case {
    int area;
    const char* table;
    int nNamen;
    Tracking tracking;
  };
  // The same table appears under several area numbers with different outcomes: tbest is stamped in
  // area 11 but written wholly from the image in area 30.
  const Case cases[] = {
      {11, "tbest", 0, Tracking::Stamped},    {21, "TTFL\\FBEST", 3, Tracking::Stamped},
      {1, "tbest", 0, Tracking::Stamped},     {3, "tbest", 0, Tracking::Stamped},
      {10, "TTFL\\FBEST", 3, Tracking::Kept}, {2, "tbest", 0, Tracking::FromImage},
      {30, "tbest", 0, Tracking::FromImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    rt::db::WorkArea& table = open(c.area, c.table);
    ASSERT_TRUE(table.appendBlank());
    const bool log = table.hasField("USERNAME");
    for (auto [field, value] :
         std::vector<std::pair<const char*, rt::Value>>{{"TTDATUM", rt::Date::fromYmd(2001, 2, 3)},
                                                        {"TTZEIT", "alt"},
                                                        {"TTUSER", "xx"},
                                                        {"TTFLAG", "abcdefghijklmnopqrst"}})
      table.put(field, value);
    if (log) table.put("USERNAME", "vorher");
    // Taken after the old values are in place, so the image carries the old TTFLAG, and the
    // FromImage cases find the flags unchanged.
    RecordImage image = SatzGet(c.area, table.recNo());
    image[0] = rt::Value(4711);
    image[4] = rt::Value("Meier");
    // A log has 4 tracking and 3 name fields behind the tracked ones. With 66 tracked fields,
    // index 68 below is position 69, the third tracking field, and index 70 is position 71, the
    // first name field.
    const int tracked = table.fieldCount() - (log ? 7 : 4);
    image[static_cast<std::size_t>(tracked + 2)] = rt::Value("im");  // TTUSER
    if (log) image[static_cast<std::size_t>(tracked + 4)] = rt::Value("aus dem Bild");

    SatzPut(c.area, table.recNo(), image, '0', c.nNamen);

    EXPECT_EQ(table.get(1).num(), 4711);
    EXPECT_EQ(rt::trim(table.get(5).text()), "Meier");
    const std::string user = table.get("TTUSER").text();
    const std::string flags = table.get("TTFLAG").text();
    switch (c.tracking) {
      case Tracking::Stamped:
        // Only the fourteenth character, the "n", gives way to the flag passed in; the other
        // positions must survive the stamp.
        EXPECT_EQ(flags, "abcdefghijklm0opqrst");
        EXPECT_EQ(user, "14");
        EXPECT_EQ(table.get("TTZEIT").text(), "08:00:00");
        EXPECT_EQ(table.get("TTDATUM").date(), rt::Date::fromYmd(2024, 3, 15));
        break;
      case Tracking::Kept:
        EXPECT_EQ(flags, "abcdefghijklmnopqrst");
        EXPECT_EQ(user, "xx");
        break;
      case Tracking::FromImage:
        EXPECT_EQ(flags, "abcdefghijklmnopqrst");
        EXPECT_EQ(user, "im");
        break;
    }
    // USERNAME keeps its old text because the log cases pass nNamen 3, which ends the writing
    // before the name fields.
    if (log) {
      EXPECT_EQ(rt::trim(table.get("USERNAME").text()), "vorher");
    }
    table.close();
  }
}

// One field of each type, all filled beforehand, shows which of them a nil entry clears.
TEST_F(RecordImageTest, AnEmptyEntryBlanksByFieldTypeButLeavesLogicalAndMemo) {
  rt::db::createTable("C:\\QIRA\\typen",
                      {{"TEXT", 'C', 10}, {"ZAHL", 'N', 6, 2}, {"TAG", 'D', 8}, {"JA", 'L', 1}, {"NOTIZ", 'M', 10}});
  rt::db::WorkArea& table = open(30, "typen");
  const RecNo record = add(30, {{"TEXT", "voll"},
                                {"ZAHL", 12.5},
                                {"TAG", rt::Date::fromYmd(2024, 1, 2)},
                                {"JA", true},
                                {"NOTIZ", rt::Value::memo("bleibt")}});
  // Five nil entries for five fields; area 30 holds back no trailing fields, so SatzPut reaches
  // each of them.
  SatzPut(30, record, RecordImage(5), '0');
  EXPECT_EQ(table.get("TEXT").text(), std::string(10, ' '));
  EXPECT_EQ(table.get("ZAHL").num(), 0);
  EXPECT_TRUE(table.get("TAG").date().empty());
  EXPECT_TRUE(table.get("JA").logical());
  EXPECT_EQ(table.get("NOTIZ").text(), "bleibt");
}

// Each case writes the same partial image; the area and the flag at the own position decide what
// arrives.
TEST_F(RecordImageTest, FeldPutWritesFilledEntriesOnlyWhereTheAreaSaysSo) {
  enum class Result { Nothing, TrackedWithStamp, Everything };
  struct Case {
    int area;
    char own;  // the own position's flag before
    Result result;
  };
  // The flag counts only in the areas 1 and 3: a "2" stops the write in area 1 but not in area 2.
  // The areas 11 and 21 get nothing, although SatzPut stamps there.
  const Case cases[] = {
      {1, ' ', Result::TrackedWithStamp}, {1, '0', Result::TrackedWithStamp}, {3, '1', Result::TrackedWithStamp},
      {1, '2', Result::Nothing},          {3, '7', Result::Nothing},          {2, '2', Result::Everything},
      {4, ' ', Result::Everything},       {5, ' ', Result::Nothing},          {11, '0', Result::Nothing},
      {21, '0', Result::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area) + " flag '" + std::string(1, c.own) + "'");
    rt::db::WorkArea& table = open(c.area, "tbest");
    // The "1" at position 10 belongs to another position than the own one, 14, and must come
    // through the stamp unchanged.
    const std::string before = testing::flag({{10, '1'}, {14, c.own}});
    const RecNo record = add(c.area, {{"AUFTRNR", 4711}, {"NAME", "Alt"}, {"VORNAME", "Anna"}, {"TTFLAG", before}});
    // A sized image starts with nil entries, so only the three set below can be written.
    RecordImage difference(static_cast<std::size_t>(table.fieldCount()));
    difference[0] = rt::Value(4711);
    difference[4] = rt::Value("Neu");
    // The index fieldCount() - 2 is the last position but one: with 70 fields, index 68 is
    // position 69.
    difference[static_cast<std::size_t>(table.fieldCount() - 2)] = rt::Value("99");  // TTUSER

    FeldPut(c.area, record, difference);

    table.goTo(record);
    EXPECT_EQ(rt::trim(table.get("VORNAME").text()), "Anna");  // an empty entry is left alone
    const std::string name = rt::trim(table.get("NAME").text());
    switch (c.result) {
      case Result::Nothing:
        EXPECT_EQ(name, "Alt");
        EXPECT_EQ(table.get("TTFLAG").text(), before);
        break;
      case Result::TrackedWithStamp:
        EXPECT_EQ(name, "Neu");
        EXPECT_EQ(table.get("TTFLAG").text(), testing::flag({{10, '1'}, {14, '1'}}));
        EXPECT_EQ(table.get("TTUSER").text(), "14");
        break;
      case Result::Everything:
        EXPECT_EQ(name, "Neu");
        // The image has no entry for TTFLAG, so the old flags stay, while TTUSER is written like
        // an ordinary field.
        EXPECT_EQ(table.get("TTFLAG").text(), before);
        EXPECT_EQ(table.get("TTUSER").text(), "99");
        break;
    }
    table.close();
  }
}

TEST_F(RecordImageTest, ALongMemoTextTravelsWhole) {
  // The 400 lines come to 11,890 characters, and their running numbers make a lost or repeated
  // piece show up in the comparison.
  const std::string note = [] {
    std::string text;
    for (int line = 0; line < 400; ++line) text += "Zeile " + std::to_string(line) + " der Notiz zum Fall\r\n";
    return text;
  }();
  rt::db::WorkArea& cases = open(1, "best");
  const RecNo record = add(1, {{"AUFTRNR", 4711}, {"NOTIZ", rt::Value::memo(note)}});
  const RecordImage image = SatzGet(1, record);
  // The position found in best is used for tbest as well, which relies on the tracked fields
  // standing at the same places in both tables.
  const int notiz = cases.fieldPos("NOTIZ");
  EXPECT_EQ(image[static_cast<std::size_t>(notiz - 1)].text(), note);

  rt::db::WorkArea& tracking = open(11, "tbest");
  ASSERT_TRUE(tracking.appendBlank());
  // The image from best has no entries for the tracking fields, but in area 11 SatzPut stops
  // before those four.
  SatzPut(11, tracking.recNo(), image, '0');
  EXPECT_EQ(SatzGet(11, tracking.recNo())[static_cast<std::size_t>(notiz - 1)].text(), note);
  // Opening tbest selected area 11, and the write and read after it must leave that selection
  // alone.
  EXPECT_EQ(rt::db::selected(), 11);
}

}  // namespace
}  // namespace exchange
