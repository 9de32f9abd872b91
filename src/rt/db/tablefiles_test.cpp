/*
 * Tests the table operations on real files: creating, copying, appending, sorting, evaluating,
 * packing, zapping, memo storage and the two text formats. The fixture writes a table BEST of four
 * records with a memo field before each of its tests, and the tests open it in numbered work
 * areas. Many expectations rest on that table's record order and amounts. Several tests close and
 * reopen a table or compare file bytes, so that they check what is on disk and not only what the
 * work area holds.
 */
#include "rt/db/tablefiles.h"

#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"

namespace rt::db {
namespace {

using namespace rt::literals;

// Read in binary mode, so that line ends and the \x1A end mark are compared as they stand in the
// file.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Structure kCases = {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}, {"BETRAG", 'N', 9, 2}, {"NOTIZ", 'M', 10}};

class TableFilesTest : public testing::TableTest {
 protected:
  TableFilesTest() { makeCases(); }
  // Apart from the constructor because a test that runs several rounds writes the table anew
  // between them. The order numbers 3, 1, 2, 4 differ from the record numbers 1 to 4, so a mix-up
  // of the two shows.
  void makeCases() const {
    testing::makeTable(file("BEST.DBF"), kCases,
                       {{Value(3), Value("Zander"), Value(10.5), Value::memo("erste\r\nNotiz")},
                        {Value(1), Value("Müller"_cp850), Value(2.0), Value::memo("")},
                        {Value(2), Value("Mueller"), Value(7.25), Value::memo("dritte")},
                        {Value(4), Value("Adam"), Value(1.0), Value::memo("vierte")}});
  }
  WorkArea& open(std::string_view name, int number, bool exclusive = false) {
    OpenOptions options;
    options.exclusive = exclusive;
    // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(area(number).use(name, options));
    return area(number);
  }
  // Goes through the table in its current order and under the current deleted setting. It leaves
  // the record pointer at the end, so callers position again before they read a field.
  static std::vector<std::string> names(WorkArea& table) {
    std::vector<std::string> all;
    for (table.goTop(); !table.eof(); table.skip()) all.push_back(trimRight(table.get("NAME").text()));
    return all;
  }
};

TEST_F(TableFilesTest, TablePathAddsTheExtensionAndFindsAnyCase) {
  EXPECT_EQ(tablePath("best"), file("BEST.DBF"));
  EXPECT_EQ(tablePath("Best.dbf"), file("BEST.DBF"));
  // No file of this name exists, so the spelling given is kept, and the extension it has is not
  // added to.
  EXPECT_EQ(tablePath("term.neu"), file("term.neu"));
  EXPECT_EQ(tablePath("xname", ".NTX"), file("xname.NTX"));
}

TEST_F(TableFilesTest, CreateFromAnotherTablesStructureWithFieldsAdded) {
  WorkArea& best = open("best", 1);
  Structure layout = best.structure();
  layout.push_back({"RECH_DAT", 'D', 8});
  createTable("neu", layout);
  WorkArea& created = open("neu", 2);
  EXPECT_EQ(created.structure().back(), (FieldSpec{"RECH_DAT", 'D', 8}));
  EXPECT_EQ(created.lastRec(), 0u);
  // The layout taken from BEST has the memo field NOTIZ, so a memo file must appear beside the
  // table; the layout below has none.
  EXPECT_TRUE(std::filesystem::exists(file("neu.DBT")));
  createTable("ohne", {{"A", 'C', 2}});
  EXPECT_FALSE(std::filesystem::exists(file("ohne.DBT")));
}

// Killed before each change of a create: the table is not there, or there
// whole with its memo file; the next create makes it.
TEST_F(TableFilesTest, ACreateKilledAtAnyChangeLeavesNoHalfTable) {
  int points = 0;
  // Each round lets the child process get one change further. The loop ends with the first round
  // in which the create finishes before the kill comes and the child returns 0.
  for (std::size_t killAt = 1;; ++killAt) {
    SCOPED_TRACE("killed before change " + std::to_string(killAt));
    const int code = testing::runAtStation(killAt, [](std::size_t killAt) {
      testing::killBeforeChange(killAt);
      createTable("neu", kCases);
      return 0;
    });
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    ++points;
    // Either outcome of the kill is allowed, but a table that is there must open with its full
    // layout and no records.
    if (std::filesystem::exists(file("neu.DBF"))) {
      EXPECT_EQ(open("neu", 1).structure(), kCases);
      EXPECT_EQ(area(1).lastRec(), 0u);
      area(1).close();
    }
    // Creates over whatever the killed process left, then writes and reads a memo to show that
    // table and memo file belong together.
    createTable("neu", kCases);
    WorkArea& made = open("neu", 1);
    ASSERT_TRUE(made.appendBlank());
    made.put("NOTIZ", Value::memo("Notiz"));
    made.commit();
    EXPECT_EQ(made.get("NOTIZ").text(), "Notiz");
    made.close();
    // Both files go, so that the next round starts without the table again.
    for (const char* name : {"neu.DBF", "neu.DBT"}) std::filesystem::remove(file(name));
  }
  // Guards against a test that passes without a single kill, as it would if the first round
  // already returned 0.
  EXPECT_GE(points, 3);
}

TEST_F(TableFilesTest, CopyToTakesTheScopeAndTheMemos) {
  WorkArea& best = open("best", 1);
  best.goTo(4);
  // The table is open shared, so the record is locked before it is changed.
  ASSERT_TRUE(best.lock());
  best.deleteRecord();
  best.unlockAll();
  setDeletedHidden(true);
  // The amounts are 10.5, 2, 7.25 and 1, so the condition passes the first three. It reads
  // current(), which works because the source is selected while conditions are asked.
  copyTo(best, "kopie", {.condition = [] { return current().get("BETRAG").num() > 1.5; }});
  WorkArea& copy = open("kopie", 2);
  EXPECT_EQ(names(copy), (std::vector<std::string>{"Zander", std::string("Müller"_cp850), "Mueller"}));
  copy.goTop();
  EXPECT_EQ(copy.get("NOTIZ").text(), "erste\r\nNotiz");

  // No condition here, so only the hidden deletion keeps record 4 out and leaves three records.
  // The field names are given in lower case and in another order than in the source.
  copyTo(best, "teil", {}, {"name", "auftrnr"});
  WorkArea& part = open("teil", 3);
  EXPECT_EQ(part.structure(), (Structure{{"NAME", 'C', 10}, {"AUFTRNR", 'N', 6}}));
  EXPECT_EQ(part.lastRec(), 3u);
  // With deleted records shown again, record 4 is copied and has to bring its mark along.
  setDeletedHidden(false);
  copyTo(best, "alle");
  WorkArea& all = open("alle", 4);
  all.goTo(4);
  EXPECT_TRUE(all.deleted());
}

TEST_F(TableFilesTest, AppendFromTakesFieldsByName) {
  createTable("ziel",
              {{"NAME", 'C', 4}, {"BETRAG", 'N', 5, 1}, {"NOTIZ", 'M', 10}, {"AUFTRNR", 'C', 6}, {"EXTRA", 'L', 1}});
  WorkArea& target = open("ziel", 1, true);
  // Leaves out the record with order number 2, so three of the four arrive.
  appendFrom(target, "best", {.condition = [] { return current().get("AUFTRNR").num() != 2; }});
  EXPECT_EQ(target.lastRec(), 3u);
  target.goTop();
  // Zander is cut to the four characters of the target field.
  EXPECT_EQ(target.get("NAME").text(), "Zand");
  EXPECT_EQ(target.get("BETRAG").num(), 10.5);
  EXPECT_EQ(target.get("NOTIZ").text(), "erste\r\nNotiz");
  EXPECT_EQ(target.get("AUFTRNR").text(), "      ");  // another type: left blank
  EXPECT_FALSE(target.get("EXTRA").logical());
  // The source was opened by name for the append only, so no table may stay open in the next area.
  EXPECT_FALSE(area(2).isOpen());
}

TEST_F(TableFilesTest, AppendFromIntoASharedTableUnlocksEachRecord) {
  createTable("ziel", kCases);
  WorkArea& target = open("ziel", 1);
  appendFrom(target, "best");
  EXPECT_EQ(target.lastRec(), 4u);
  // The shared target must hold no lock afterwards, although each of the four appends locked its
  // record.
  EXPECT_TRUE(target.lockedRecords().empty());
}

TEST_F(TableFilesTest, AppendFromANumberThatDoesNotFitIsAnError) {
  // Three characters with one decimal hold 9.9 at most, and the first record brings 10.5.
  createTable("eng", {{"BETRAG", 'N', 3, 1}});
  WorkArea& target = open("eng", 1, true);
  EXPECT_THROW(appendFrom(target, "best"), Error);
}

TEST_F(TableFilesTest, SortToOrdersByTheGermanCollation) {
  WorkArea& best = open("best", 1);
  sortTo(best, "sortiert", {{"NAME"}});
  // Müller is record 2 and Mueller record 3. If the two compared as equal, the stable sort would
  // leave Müller first, so this order shows that the collation tells them apart.
  EXPECT_EQ(names(open("sortiert", 2)),
            (std::vector<std::string>{"Adam", "Mueller", std::string("Müller"_cp850), "Zander"}));
  sortTo(best, "absteig", {{"BETRAG", true}});
  EXPECT_EQ(names(open("absteig", 3)),
            (std::vector<std::string>{"Zander", "Mueller", std::string("Müller"_cp850), "Adam"}));
  // The unknown field is refused before the table x is created.
  EXPECT_THROW(sortTo(best, "x", {{"NIX"}}), Error);
}

TEST_F(TableFilesTest, EvaluateRunsOnEveryRecordOfTheScope) {
  WorkArea& best = open("best", 1, true);
  // Another area is selected on purpose: the action has to find area 1 selected, and area 5 has to
  // be back afterwards.
  select(5);
  std::vector<RecNo> seen;
  evaluate(best,
           [&] {
             EXPECT_EQ(selected(), 1);
             seen.push_back(current().recNo());
             current().deleteRecord();
           },
           {.condition = [] { return current().get("AUFTRNR").num() >= 3; }});
  // Records 1 and 4 have the order numbers 3 and 4; records 2 and 3 have 1 and 2.
  EXPECT_EQ(seen, (std::vector<RecNo>{1, 4}));
  EXPECT_EQ(selected(), 5);
  best.goTo(2);
  std::vector<RecNo> rest;
  evaluate(best, [&] { rest.push_back(current().recNo()); },
           {.whileCondition = [] { return current().get("AUFTRNR").num() < 4; }, .rest = true});
  // The walk starts at record 2, not at the top, and stops at record 4, whose order number 4 fails
  // the while condition.
  EXPECT_EQ(rest, (std::vector<RecNo>{2, 3}));
}

TEST_F(TableFilesTest, PackKeepsLiveRecordsAndTheirMemosOnly) {
  WorkArea& best = open("best", 1, true);
  best.goTo(2);
  best.put("NOTIZ", Value::memo(std::string("geändert"_cp850)));  // the old block stays until the pack
  best.goTo(1);
  best.deleteRecord();
  best.goTo(3);
  best.deleteRecord();
  std::uintmax_t before = std::filesystem::file_size(file("BEST.DBT"));
  best.pack();
  EXPECT_EQ(best.lastRec(), 2u);
  EXPECT_EQ(names(best), (std::vector<std::string>{std::string("Müller"_cp850), "Adam"}));
  best.goTop();
  EXPECT_EQ(best.get("NOTIZ").text(), "geändert"_cp850);
  best.skip();
  EXPECT_EQ(best.get("NOTIZ").text(), "vierte");
  // The memos of the two deleted records and the replaced text of record 2 are gone, so the memo
  // file must have shrunk.
  EXPECT_LT(std::filesystem::file_size(file("BEST.DBT")), before);
  EXPECT_FALSE(std::filesystem::exists(file("BEST.DBF.pack")));
  // Opened again to see that the packed state is in the file and not only in the work area.
  best.close();
  EXPECT_EQ(names(open("best", 1)), (std::vector<std::string>{std::string("Müller"_cp850), "Adam"}));
}

// The condition sees each live record as the current one, the deleted ones
// going without being asked.
TEST_F(TableFilesTest, PackWithAConditionRemovesWhatItSelectsInTheSamePass) {
  WorkArea& best = open("best", 1, true);
  best.goTo(4);
  best.deleteRecord();
  std::vector<RecNo> asked;
  // The condition names the records to remove, not those to keep: 10.5 and 7.25 are over 5, so
  // records 1 and 3 go, and record 2 with 2.0 stays.
  best.pack([&best, &asked] {
    asked.push_back(best.recNo());
    return current().get("BETRAG").num() > 5;
  });
  EXPECT_EQ(asked, (std::vector<RecNo>{1, 2, 3}));
  EXPECT_EQ(best.lastRec(), 1u);
  best.goTop();
  EXPECT_EQ(best.get("NAME").text(), "Müller    "_cp850);
  EXPECT_EQ(best.get("NOTIZ").text(), "");
}

// A condition that fails on the way leaves every record where it was.
TEST_F(TableFilesTest, APackWhoseConditionFailsChangesNothing) {
  WorkArea& best = open("best", 1, true);
  EXPECT_THROW(best.pack([&best] {
    // Fails at the third record, after records 1 and 2 have already been selected for removal.
    if (best.recNo() == 3) throw Error(Error::Kind::Data, "TEST", "kaputt");
    return true;
  }),
               Error);
  best.close();
  WorkArea& again = open("best", 1);
  EXPECT_EQ(names(again), (std::vector<std::string>{"Zander", std::string("Müller"_cp850), "Mueller", "Adam"}));
  EXPECT_FALSE(std::filesystem::exists(file("BEST.DBF.pack")));
}

// A pack stopped at either of its renames (a folder in the file's place makes
// the rename fail, as a stop there would leave things): the next opening
// finishes or undoes it, and every record keeps its own memo text.
TEST_F(TableFilesTest, APackStoppedAtEitherRenameIsSettledByTheNextOpening) {
  // The memo that belongs to each name. It is looked up by name because record numbers change when
  // the pack is finished.
  const std::map<std::string, std::string> memos = {
      {"Zander", "erste\r\nNotiz"}, {std::string("Müller"_cp850), ""}, {"Mueller", "dritte"}, {"Adam", "vierte"}};
  struct Stop {
    const char* file;
    std::vector<std::string> names;
  };
  // A stop at the table file must end with all four records, the pack undone; a stop at the memo
  // file must end with the two live ones, the pack finished.
  for (const Stop& stop : {Stop{"BEST.DBF", {"Zander", std::string("Müller"_cp850), "Mueller", "Adam"}},
                           Stop{"BEST.DBT", {std::string("Müller"_cp850), "Adam"}}}) {
    SCOPED_TRACE(stop.file);
    WorkArea& best = open("best", 1, true);
    for (RecNo record : {1, 3}) {
      best.goTo(record);
      best.deleteRecord();
    }
    std::filesystem::rename(file(stop.file), file("beiseite"));
    std::filesystem::create_directories(file(stop.file) / "im Weg");
    EXPECT_THROW(best.pack(), Error);
    best.close();
    // Clears the folder away and puts the real file back, so that the next opening finds the files
    // as the stopped pack left them.
    std::filesystem::remove_all(file(stop.file));
    std::filesystem::rename(file("beiseite"), file(stop.file));

    WorkArea& again = open("best", 1);
    EXPECT_EQ(names(again), stop.names);
    for (again.goTop(); !again.eof(); again.skip())
      EXPECT_EQ(again.get("NOTIZ").text(), memos.at(trimRight(again.get("NAME").text())));
    EXPECT_FALSE(std::filesystem::exists(file("BEST.DBF.pack")));
    EXPECT_FALSE(std::filesystem::exists(file("BEST.DBT.pack")));
    again.close();
    // The round may have removed records, so the next one gets the full table again.
    makeCases();
  }
}

TEST_F(TableFilesTest, PackAndZapNeedAnExclusiveOpen) {
  WorkArea& best = open("best", 1);
  EXPECT_THROW(best.pack(), Error);
  EXPECT_THROW(best.zap(), Error);
  best.close();
  WorkArea& exclusive = open("best", 1, true);
  exclusive.zap();
  EXPECT_EQ(exclusive.lastRec(), 0u);
  EXPECT_TRUE(exclusive.eof());
  // One block of 512 bytes is all that remains of the memo file. The append below shows that new
  // texts can still be added to it.
  EXPECT_EQ(std::filesystem::file_size(file("BEST.DBT")), 512u);
  ASSERT_TRUE(exclusive.appendBlank());
  exclusive.put("NOTIZ", Value::memo("neu"));
  EXPECT_EQ(exclusive.get("NOTIZ").text(), "neu");
}

TEST_F(TableFilesTest, MemoTextGoesToNewBlocks) {
  WorkArea& best = open("best", 1, true);
  best.goTo(1);
  std::uintmax_t before = std::filesystem::file_size(file("BEST.DBT"));
  std::string longText(1500, 'x');
  best.put("NOTIZ", Value::memo(longText));
  best.put("NOTIZ", Value::memo("kurz"));
  best.commit();
  // 1500 characters take three blocks of 512, and the short text takes a fourth of its own instead
  // of going into the blocks just given up.
  EXPECT_EQ(std::filesystem::file_size(file("BEST.DBT")), before + 3 * 512 + 512);
  EXPECT_EQ(best.get("NOTIZ").text(), "kurz");
  best.put("NOTIZ", Value::memo(""));
  EXPECT_EQ(best.get("NOTIZ").text(), "");
}

// What a record holds already, put back (a form's untouched fields, an image
// applied again, a deletion recalled), changes no file: the memo keeps its
// blocks. A value the field does not hold yet is written, a blank number's 0
// too, and a memo that cannot be read is written over.
TEST_F(TableFilesTest, PuttingBackWhatARecordHoldsChangesNoFile) {
  const std::string table = readFile(file("BEST.DBF"));
  const std::string memos = readFile(file("BEST.DBT"));
  WorkArea& best = open("best", 1);
  // Record 1 has a memo text and record 2 an empty one, so both cases are put back.
  for (RecNo record : {1, 2}) {
    best.goTo(record);
    ASSERT_TRUE(best.lock());
    for (int field = 1; field <= best.fieldCount(); ++field) best.put(field, best.get(field));
    best.deleteRecord();
    best.recall();
  }
  best.commit();
  EXPECT_EQ(readFile(file("BEST.DBF")), table);
  EXPECT_EQ(readFile(file("BEST.DBT")), memos);

  ASSERT_TRUE(best.appendBlank());
  best.commit();
  const std::string blank = readFile(file("BEST.DBF"));
  // A blank number reads as 0 as well, yet it is stored differently, so the file has to change.
  best.put("BETRAG", Value(0.0));
  best.commit();
  EXPECT_NE(readFile(file("BEST.DBF")), blank);
  EXPECT_EQ(best.get("BETRAG").num(), 0);
  best.close();

  // Cuts the memo file to its first block, so the text that record 1 points to is no longer there.
  std::filesystem::resize_file(file("BEST.DBT"), 512);
  // The same work area as before, so the reference best is good for the reopened table.
  open("best", 1);
  best.goTo(1);
  ASSERT_TRUE(best.lock());
  best.put("NOTIZ", Value::memo("neu"));
  best.commit();
  EXPECT_EQ(best.get("NOTIZ").text(), "neu");
}

// One format with the exact bytes the file must hold after two records are written.
struct TextCase {
  const char* name;
  Format format;
  const char* bytes;
};

class TextTableTest : public testing::TableTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTableTest, WritesAndReadsItsFormat) {
  const Structure layout = {{"FNAME", 'C', 6}, {"FIELD_POS", 'N', 3}, {"DATUM", 'D', 8}, {"OK", 'L', 1}};
  const TextCase& text = GetParam();
  createTable("s_", layout, text.format);
  OpenOptions options;
  options.format = text.format;
  options.structure = layout;
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("s_", options));
  ASSERT_TRUE(table.appendBlank());
  table.put("FNAME", Value("Name"));
  table.put("FIELD_POS", Value(12));
  table.put("DATUM", Value(Date::fromYmd(2024, 2, 29)));
  table.put("OK", Value(true));
  ASSERT_TRUE(table.appendBlank());
  table.put("FNAME", Value("Ort"));
  // The records are held in memory until they are committed, so the file is compared only after
  // the close.
  table.close();
  std::filesystem::path path = tablePath("s_", text.format == Format::Sdf ? ".TAK" : ".TXT");
  EXPECT_EQ(readFile(path), text.bytes);
  ASSERT_TRUE(table.use("s_", options));
  EXPECT_EQ(table.lastRec(), 2u);
  EXPECT_EQ(table.get("FNAME").text(), "Name  ");
  EXPECT_EQ(table.get("FIELD_POS").num(), 12);
  EXPECT_EQ(table.get("DATUM").date(), Date::fromYmd(2024, 2, 29));
  EXPECT_TRUE(table.get("OK").logical());
  table.skip();
  EXPECT_EQ(table.get("FNAME").text(), "Ort   ");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TextTableTest,
    ::testing::Values(TextCase{"Sdf", Format::Sdf, "Name   1220240229T\r\nOrt               \r\n\x1A"},
                      TextCase{"Delimited", Format::Delimited, "\"Name\",12,20240229,T\r\n\"Ort\",,,\r\n\x1A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFilesTest, TextTablesHaveNoMemoFields) {
  EXPECT_THROW(createTable("m", {{"M", 'M', 10}}, Format::Sdf), Error);
}

}  // namespace
}  // namespace rt::db
