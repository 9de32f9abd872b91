/*
 * Runs key and filter texts against real table files and checks the bytes, the order and the
 * errors that come out. One fixture evaluates texts on a single open record, mostly as pairs of
 * key text and expected bytes; the other builds indexes and walks them, or expects a text to be
 * refused. Both call install() in SetUp before a table is opened, because that is what puts
 * compileStored behind createIndex and setFilter.
 */
#include "rt/expr/install.h"

#include <fstream>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/expr/expression.h"
#include "rt/expr/registry.h"

namespace rt::expr {
namespace {

using namespace rt::literals;
using db::FieldSpec;

// record() gives one value for each field in this same order, so a field added, moved or removed
// here needs the same change there.
const db::Structure kFields = {
    {"AUFTRNR", 'N', 6, 0},   {"NAME", 'C', 12, 0},    {"VORNAME", 'C', 8, 0},   {"BB", 'C', 2, 0},
    {"RN", 'C', 1, 0},        {"KENNZ", 'C', 1, 0},    {"ZEILE", 'C', 2, 0},     {"DATUM", 'D', 8, 0},
    {"ZEIT", 'N', 5, 2},      {"BERATER", 'C', 2, 0},  {"ART_LEI", 'C', 6, 0},   {"VERSKZ", 'C', 5, 0},
    {"TXNAME", 'C', 6, 0},    {"PLZ", 'C', 5, 0},      {"ANSP_NAME", 'C', 8, 0}, {"ANSP_VNAME", 'C', 6, 0},
    {"GESTORBEN", 'D', 8, 0}, {"PLZ_ORT", 'C', 10, 0}, {"FNAME", 'C', 10, 0},    {"FIELD_POS", 'N', 3, 0},
    {"TXNR", 'C', 2, 0},      {"GRUPPE", 'C', 2, 0},
};

// Some values are shorter than their field on purpose: the keys expected below contain them filled
// with blanks, "Eva" in the 8 bytes of VORNAME for example.
std::vector<Value> record() {
  return {Value::number(4711, 6, 0),
          Value("Müller"_cp850),
          Value("Eva"),
          Value(" 9"),
          Value(" "),
          Value("1"),
          Value(" 3"),
          Value(Date::fromYmd(2016, 5, 3)),
          Value::number(9.5, 5, 2),
          Value("AB"),
          Value("100200"),
          Value("KK001"),
          Value("ERINN"),
          Value("12345"),
          Value("Bauer"),
          Value("Jan"),
          Value(Date::fromYmd(2016, 4, 30)),
          Value("Quellbrunn"),
          Value("name"),
          Value::number(7, 3, 0),
          Value("05"),
          Value("KK")};
}

class TableExpressions : public db::testing::TableTest {
 protected:
  void SetUp() override {
    install();
    db::testing::makeTable(file("fall.dbf"), kFields, {record()});
    // A bare field name reads the selected work area, so the table must be selected, open and on
    // its record before a test evaluates anything.
    db::select(1);
    ASSERT_TRUE(db::current().use(name("fall")));
    db::current().goTop();
  }
};

struct Key {
  const char* text;
  std::string bytes;
};

class IndexKey : public TableExpressions, public ::testing::WithParamInterface<Key> {};

// Every key of the index files, evaluated on the fixture record: the bytes the
// index holds for it.
TEST_P(IndexKey, GivesTheBytesOfTheIndexFile) {
  // Compiled directly, not through the tables: this checks the value of the key without writing an
  // index.
  Value key = compile(GetParam().text)->evaluate();
  ASSERT_TRUE(key.isText()) << GetParam().text;
  EXPECT_EQ(key.text(), GetParam().bytes) << GetParam().text;
}

// Widths decide the bytes. Str with width 6 gives "  4711", and StrZero(Val(" 9"),2,0) gives "09",
// together "  471109". Str of a year, month or day without a width fills ten places, so 2016
// becomes six blanks and four digits. 9.5 written with 5 and 2 is " 9.50".
INSTANTIATE_TEST_SUITE_P(
    CheckRun, IndexKey,
    ::testing::Values(
        Key{"str(auftrnr,6,0)", "  4711"}, Key{"Str(auftrnr,6,0)", "  4711"},
        Key{"Upper(name)", std::string("MÜLLER      "_cp850)},
        Key{"str(auftrnr,6,0) + StrZero(Val(bb),2,0)", "  471109"},
        Key{"str(auftrnr,6,0) + rn + kennz + zeile", "  4711 1 3"},
        Key{"str(auftrnr,6,0)+str(year(datum),4,0)+str(month(datum),2,0) +str(day(datum),2,0)+str(zeit,5,2)",
            "  47112016 5 3 9.50"},
        Key{"art_lei", "100200"}, Key{"verskz", "KK001"}, Key{"txname", "ERINN "},
        Key{"str(auftrnr,6,0) + kennz", "  47111"},
        Key{"str(year(datum))+str(month(datum))+str(day(datum))+berater", "      2016         5         3AB"},
        Key{"strZero(auftrnr,6,0)", "004711"}, Key{"plz", "12345"}));

// Joined fields keep their full width: ANSP_NAME fills 8 bytes and ANSP_VNAME 6, hence "BAUER
// JAN   ". In the key with field_pos the sum is formed before it is written: 7 + 1000 gives "1007"
// behind the ten bytes of FNAME.
INSTANTIATE_TEST_SUITE_P(OtherRuns, IndexKey,
                         ::testing::Values(Key{"str(year(datum),4)+str(month(datum),2)+str(day(datum),2)", "2016 5 3"},
                                           Key{"Upper(fname)+StrZero(field_pos+1000,4,0)", "NAME      1007"},
                                           Key{"Upper(ansp_name+ansp_vname)", "BAUER   JAN   "},
                                           Key{"NAME+VORNAME+DtoS(GESTORBEN)+PLZ_ORT",
                                               std::string("Müller      Eva     20160430Quellbrunn"_cp850)},
                                           Key{"Str(auftrnr,6,0)+kennz+zeile", "  47111 3"},
                                           Key{"Str(auftrnr,6,0)+bb", "  4711 9"}, Key{"Upper( verskz )", "KK001"},
                                           Key{"substr(name,1,10)", std::string("Müller    "_cp850)},
                                           Key{"kennz + art_lei", "1100200"}, Key{"gruppe + verskz", "KKKK001"},
                                           Key{"art_lei+DtoS(datum)", "10020020160503"}));

// The numeric key of xadran is the number with the field's width.
TEST_F(TableExpressions, ANumericKeyKeepsTheFieldsWidth) {
  Value key = compile("auftrnr")->evaluate();
  ASSERT_TRUE(key.isNumber());
  EXPECT_EQ(key.numberWithFormat().value, 4711);
  EXPECT_EQ(key.numberWithFormat().width, 6);
}

// The filters of the purges, the insurance posting and the reminders.
TEST_F(TableExpressions, FiltersAreConditionsOnTheRecord) {
  // A bare name is looked up as a field first and as a variable after that, so none of the names
  // declared here may also be a field of kFields.
  Memvars::PrivateScope scope(memvars());
  scope.declare("edatum", Date::fromYmd(2016, 6, 1));
  scope.declare("eberater", "A");
  scope.declare("cAuf", "  4711");
  scope.declare("nAuf2", 4711);
  scope.declare("datvon", Date::fromYmd(2016, 5, 3));
  scope.declare("datbis", Date::fromYmd(2016, 5, 17));
  // The record has datum 3 May 2016, kennz "1" and berater "AB". The first filter fails on kennz
  // alone. The second passes because "=" compares texts only up to the length of the right one, so
  // "AB" = "A" holds. The filter with date() fails because today is later than the record's date,
  // and the last one passes with datum equal to datvon, as the limit is included.
  const std::pair<const char*, bool> filters[] = {
      {"datum<edatum .and. kennz=\" \"", false},  {"datum<edatum .and. kennz=\"1\" .and. berater=eberater", true},
      {"auftrnr == Val( cAuf )", true},           {"auftrnr == nAuf2", true},
      {"datum>=date().and.datum<=datbis", false}, {"datum>=datvon .and. datum<=datbis", true},
  };
  for (const auto& [text, passes] : filters) EXPECT_EQ(compile(text)->evaluate().logical(), passes) << text;
}

// SetUp opens no table here: each test makes a t.dbf with the fields and rows it needs.
class IndexOrder : public db::testing::TableTest {
 protected:
  void SetUp() override { install(); }

  // The values of the field in the order of the index built on the key.
  std::vector<std::string> ordered(const db::Structure& fields, const std::vector<std::vector<Value>>& rows,
                                   const char* key, const char* field) {
    db::testing::makeTable(file("t.dbf"), fields, rows);
    db::select(1);
    db::WorkArea& area = db::current();
    db::OpenOptions options;
    options.exclusive = true;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_TRUE(area.use(name("t"), options));
    area.createIndex(name("t.ntx"), key);
    std::vector<std::string> values;
    for (area.goTop(); !area.eof(); area.skip()) {
      Value value = area.get(field);
      // Dates are turned into their written form, so one list of texts serves both kinds of field.
      values.push_back(value.isDate() ? value.date().text() : value.text());
    }
    return values;
  }
};

TEST_F(IndexOrder, SlotNineComesBeforeSlotTen) {
  db::Structure fields = {{"AUFTRNR", 'N', 6, 0}, {"BB", 'C', 2, 0}};
  auto rows = std::vector<std::vector<Value>>{
      {Value(12), Value("10")}, {Value(12), Value("9 ")}, {Value(3), Value("11")}, {Value(12), Value(" 1")}};
  // The keys end in "11" for order 3 and in "01", "09" and "10" for order 12. Order 3 comes first
  // because its number is filled with blanks on the left. Taken as stored, "9 " would sort behind
  // "10"; Val and StrZero make it "09".
  EXPECT_EQ(ordered(fields, rows, "str(auftrnr,6,0) + StrZero(Val(bb),2,0)", "BB"),
            (std::vector<std::string>{"11", " 1", "9 ", "10"}));
}

TEST_F(IndexOrder, AppointmentsSortByDateWithTheEmptyDateFirst) {
  db::Structure fields = {{"DATUM", 'D', 8, 0}, {"BERATER", 'C', 2, 0}};
  auto rows = std::vector<std::vector<Value>>{{Value(Date::fromYmd(2016, 12, 1)), Value("B")},
                                              {Value(Date::fromYmd(2016, 5, 3)), Value("B")},
                                              {Value(Date()), Value("A")},
                                              {Value(Date::fromYmd(2016, 5, 3)), Value("A")},
                                              {Value(Date::fromYmd(2015, 12, 31)), Value("A")}};
  // The blanks in front make the numbers sort by value: month 5 comes before month 12, where the
  // bare digits "12" would come before "5". The year stands first in the key, so the last day of
  // 2015 precedes all dates of 2016.
  EXPECT_EQ(ordered(fields, rows, "str(year(datum))+str(month(datum))+str(day(datum))+berater", "DATUM"),
            (std::vector<std::string>{"  .  .    ", "31.12.2015", "03.05.2016", "03.05.2016", "01.12.2016"}));
}

TEST_F(IndexOrder, TheTablesReportATextThatIsNoExpression) {
  db::testing::makeTable(file("t.dbf"), {{"AUFTRNR", 'N', 6, 0}});
  db::OpenOptions options;
  options.exclusive = true;
  ASSERT_TRUE(db::current().use(name("t"), options));
  // The table has no rows, so both errors must come from compiling the text and not from
  // evaluating it on a record. The first text breaks off inside its argument list, the second
  // calls a name that is not known.
  EXPECT_THROW(db::current().createIndex(name("t.ntx"), "str(auftrnr,6,"), Error);
  EXPECT_THROW(db::current().setFilter("gibtsnicht(auftrnr)"), Error);
}

// Key texts come from index files, filters from tables: they may not change
// anything or call a routine not registered for stored texts.
TEST_F(IndexOrder, RefusesKeysAndFiltersThatAssignOrCallOtherRoutines) {
  Memvars::PrivateScope scope(memvars());
  scope.declare("cDatver", "C:\\QIRA\\");
  // Added without any mark for stored texts, which is what makes a key or filter calling it fail.
  routines().add("Umbauen", [](std::vector<Value>&) { return Value("x"); });
  db::testing::makeTable(file("t.dbf"), {{"TEXT", 'C', 10, 0}}, {{Value("a")}});
  db::WorkArea& area = db::current();
  ASSERT_TRUE(area.use(name("t")));
  // A valid index is needed first: its file is the one whose key text is overwritten further down.
  area.createIndex(name("t.ntx"), "TEXT");
  // LEFT with length 0 would add nothing to the key, so the assignment could not be seen in the
  // key's value; the check of cDatver at the end looks for it directly.
  for (const char* text : {"TEXT+LEFT(cDatver:=\"..\\tmp\\\",0)", "TEXT+Umbauen()"}) {
    EXPECT_THROW(area.createIndex(name("x.ntx"), text), Error) << text;
    EXPECT_THROW(area.setFilter(std::string(text) + "='a'"), Error) << text;
  }
  // Closed so that the index file is not in use while its bytes are changed.
  area.close();
  // Written into the file by another program.
  std::string key("TEXT+LEFT(cDatver:=\"..\\tmp\\\",0)");
  // Filled up with zero bytes, so that nothing of a longer old key text can remain behind the new
  // one.
  key.resize(256, '\0');
  {
    // Opening for reading and writing keeps the contents, where writing alone would empty the
    // file. The block closes the stream, and so writes everything out, before the table is opened
    // again.
    std::fstream ntx(file("t.ntx"), std::ios::in | std::ios::out | std::ios::binary);
    ntx.seekp(22);
    ntx.write(key.data(), static_cast<std::streamsize>(key.size()));
  }
  // Here no key is passed in by the caller: the text read from the index file has to be refused
  // while the table is being opened.
  EXPECT_THROW(static_cast<void>(area.use(name("t"), {.indexes = {name("t.ntx")}})), Error);
  EXPECT_EQ(memvars().text("cDatver"), "C:\\QIRA\\");
}

}  // namespace
}  // namespace rt::expr
