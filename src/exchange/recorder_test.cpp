/*
 * Checks what Trckng leaves behind when a record is saved: triples in a tracking table, change log
 * records, message boxes and, after a fault, an error log. One parameterised test runs the rows of
 * kRecordings: a row's act seeds tables through the fixture and saves, then the test body compares
 * tables, boxes and the selected work area with the row. The tests after it cover a call outside a
 * transaction and log files or folders that are absent or broken. Tables must be open and the
 * expected boxes scripted before a save runs.
 */
#include "exchange/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/paths.h"
#include "rt/os/whole_file.h"
#include "tables/work_areas.h"

namespace exchange {
namespace {

using rt::db::RecNo;
using Strings = std::vector<std::string>;

// Adds shorthand for seeding the tables. The helpers are public because the lambdas in kRecordings
// call them on the fixture from outside the class.
class RecorderTest : public testing::ExchangeTest {
 public:
  RecNo addCase(int number, const char* name) { return add(1, {{"AUFTRNR", number}, {"NAME", name}}); }
  // Three records of the tracking table, as a writer leaves them.
  void triple(std::string_view table, const tables::Record& fields, const std::string& flags, bool deleted = false) {
    tables::Record record = fields;
    record.emplace_back("TTFLAG", flags);
    append(table, {record, record, record}, deleted);
  }
  // A lone record leaves a count that is no multiple of three, which the recorder treats as a
  // fault.
  void stray(std::string_view table, int number) { append(table, {{{"AUFTRNR", number}}}); }
};

// A save writes kOwn0 and later merges into such a triple, whereas a triple under kOwn1 is closed
// and makes the save append a new one.
const std::string kOwn0 = testing::flag({{14, '0'}});
const std::string kOwn1 = testing::flag({{14, '1'}});
// Shown when surplus records could be cut and the save was recorded. kUncorrectable goes with a
// changed key: nothing can be cut and the save returns false.
const char* const kFault = "Fehler bei der Datenzusammenstellung! Rufen Sie SOFORT den Programmierer an!";
const char* const kUncorrectable =
    "Unkorrigierbarer Fehler bei der Datenzusammenstellung! Rufen Sie SOFORT den Programmierer an!";

// One action with the state expected after it. Rows are filled by position, so a new member
// belongs at the end, with a default.
struct Recording {
  const char* name;
  std::function<bool(RecorderTest&)> act;
  bool result;
  Strings messages;
  const char* tracking;  // what is left in this table afterwards:
  Strings keys;          // field 1 of every record, deleted ones too
  const char* field;     // and a tracked field of every record
  Strings values;
  Strings flags;  // none: not looked at
  const char* changeLog;
  // Three for each recorded save, even if its triple is merged: two merged saves leave 3 records
  // in tbest but 6 here.
  int logged;                 // records in it
  const char* errorLog = "";  // and in this one
  Strings errorKeys = {};     // field 1 of every record
  int area = 0;               // of a save that is not recorded
  bool preNeed = false;       // the pre-need set open in place of the cases
};

// Copies kOwn0 and kOwn1 at start-up, so both must stay defined above it: objects in one source
// file are initialised in order of definition.
const Recording kRecordings[] = {
    {"UnchangedSaveWritesNothing",
     [](RecorderTest& t) { return t.save(1, t.addCase(4711, "Meier"), {}); },
     true,
     {},
     "tbest",
     {},
     "NAME",
     {},
     {},
     "TTFL\\FBEST",
     0},
    {"NewCaseUnderItsNumberInAllThreeRecords",
     [](RecorderTest& t) {
       return t.saveNew(1, {{"AUFTRNR", 4711}, {"NAME", "Meier"}});
     },
     true,
     {},
     "tbest",
     {"4711", "4711", "4711"},
     "NAME",
     {"", "Meier", "Meier"},
     {kOwn0, kOwn0, kOwn0},
     "TTFL\\FBEST",
     3},
    {"OnlyTheKeyOfANewRecordWritesNothing",
     [](RecorderTest& t) {
       // The key alone does not count as a difference, so the save succeeds without a triple or a
       // log record.
       return t.saveNew(1, {{"AUFTRNR", 4711}});
     },
     true,
     {},
     "tbest",
     {},
     "NAME",
     {},
     {},
     "TTFL\\FBEST",
     0},
    {"TwoSavesMergeIntoOneTriple",
     [](RecorderTest& t) {
       const RecNo record = t.addCase(4711, "Alt");
       // The second save merges into the first one's pending triple. The before image stays Alt,
       // the state before either save, and Neu2 replaces Neu1 in the other two records.
       return t.save(1, record, {{"NAME", "Neu1"}}) && t.save(1, record, {{"NAME", "Neu2"}});
     },
     true,
     {},
     "tbest",
     {"4711", "4711", "4711"},
     "NAME",
     {"Alt", "Neu2", "Neu2"},
     {kOwn0, kOwn0, kOwn0},
     "TTFL\\FBEST",
     6},
    {"SentTripleGetsANewOne",
     [](RecorderTest& t) {
       t.triple("tbest", {{"AUFTRNR", 4711}}, kOwn1);
       return t.save(1, t.addCase(4711, "Alt"), {{"NAME", "Neu"}});
     },
     true,
     {},
     "tbest",
     Strings(6, "4711"),
     "NAME",
     {"", "", "", "Alt", "Neu", "Neu"},
     {kOwn1, kOwn1, kOwn1, kOwn0, kOwn0, kOwn0},
     "TTFL\\FBEST",
     3},
    {"ReceivedAnywhereGetsANewOne",
     [](RecorderTest& t) {
       // The flag at 14 is still '0', but the '2' at 10 is enough to close the triple to merging.
       t.triple("tbest", {{"AUFTRNR", 4711}}, testing::flag({{10, '2'}, {14, '0'}}));
       return t.save(1, t.addCase(4711, "Alt"), {{"NAME", "Neu"}});
     },
     true,
     {},
     "tbest",
     Strings(6, "4711"),
     "NAME",
     {"", "", "", "Alt", "Neu", "Neu"},
     {},
     "TTFL\\FBEST",
     3},
    {"AnotherStationsTripleGetsANewOne",
     [](RecorderTest& t) {
       t.triple("tbest", {{"AUFTRNR", 4711}}, testing::flag({{15, '0'}}));
       return t.save(1, t.addCase(4711, "Alt"), {{"NAME", "Neu"}});
     },
     true,
     {},
     "tbest",
     Strings(6, "4711"),
     "NAME",
     {"", "", "", "Alt", "Neu", "Neu"},
     {},
     "TTFL\\FBEST",
     3},
    {"DeletedTripleGetsANewOne",
     [](RecorderTest& t) {
       t.triple("tbest", {{"AUFTRNR", 4711}}, kOwn0, true);
       return t.save(1, t.addCase(4711, "Alt"), {{"NAME", "Neu"}});
     },
     true,
     {},
     "tbest",
     Strings(6, "4711"),
     "NAME",
     {"", "", "", "Alt", "Neu", "Neu"},
     {},
     "TTFL\\FBEST",
     3},
    {"MergesIntoTheFirstPendingTripleOfTheCase",
     [](RecorderTest& t) {
       t.triple("tbest", {{"AUFTRNR", 4711}}, kOwn1);
       t.triple("tbest", {{"AUFTRNR", 4700}}, kOwn0);
       // The first triple is closed and the second belongs to 4700, so this one is the first that
       // fits. It keeps Vorher as its before image, not the Alt this save started from.
       t.triple("tbest", {{"AUFTRNR", 4711}, {"NAME", "Vorher"}}, kOwn0);
       return t.save(1, t.addCase(4711, "Alt"), {{"NAME", "Neu"}});
     },
     true,
     {},
     "tbest",
     {"4711", "4711", "4711", "4700", "4700", "4700", "4711", "4711", "4711"},
     "NAME",
     {"", "", "", "", "", "", "Vorher", "Neu", "Neu"},
     {},
     "TTFL\\FBEST",
     3},
    {"AChangeAnotherStationsSaveTookIntoThePendingBeforeImageIsStillSent",
     [](RecorderTest& t) {
       // That station's save recorded the name this one had written but not yet recorded.
       t.triple("tbest", {{"AUFTRNR", 4711}, {"NAME", "Klara"}, {"BERUF", "Schreiner"}}, kOwn0);
       // The pending before image already says Klara, so comparing it with the new after image
       // finds NAME equal. The difference record must hold Klara all the same, or the change would
       // be lost from the triple.
       return t.save(1, t.add(1, {{"AUFTRNR", 4711}, {"BERUF", "Schreiner"}}), {{"NAME", "Klara"}});
     },
     true,
     {},
     "tbest",
     Strings(3, "4711"),
     "NAME",
     {"Klara", "Klara", "Klara"},
     {},
     "TTFL\\FBEST",
     3},
    {"OrderLinesAlwaysGetANewTriple",
     [](RecorderTest& t) {
       const RecNo line = t.add(3, {{"AUFTRNR", 4711}, {"RN", "1"}, {"BEZEICH", "Sarg"}});
       // Area 3 does not merge: the second triple starts from Urne, the state after the first
       // save, although the first triple is still pending.
       return t.save(3, line, {{"BEZEICH", "Urne"}}) && t.save(3, line, {{"BEZEICH", "Urne2"}});
     },
     true,
     {},
     "tauftr",
     Strings(6, "4711"),
     "BEZEICH",
     {"Sarg", "Urne", "Urne", "Urne", "Urne2", "Urne2"},
     {},
     "TTFL\\FAUFTR",
     6},
    {"InsuranceLinesMergePerSlot",
     [](RecorderTest& t) {
       const RecNo first = t.add(2, {{"AUFTRNR", 4711}, {"BB", "1"}});
       const RecNo second = t.add(2, {{"AUFTRNR", 4711}, {"BB", "02"}});
       // The saves alternate between the slots, so merging by case number alone would mix A and B.
       // Four saves log 12 records but leave two triples.
       return t.save(2, first, {{"NAME1", "A1"}}) && t.save(2, second, {{"NAME1", "B1"}}) &&
              t.save(2, first, {{"NAME1", "A2"}}) && t.save(2, second, {{"NAME1", "B2"}});
     },
     true,
     {},
     "tvv",
     Strings(6, "4711"),
     "NAME1",
     {"", "A2", "A2", "", "B2", "B2"},
     {},
     "TTFL\\FVV",
     12},
    {"PreNeedContractsInTheirOwnTable",
     [](RecorderTest& t) {
       return t.saveNew(1, {{"AUFTRNR", 815}, {"NAME", "Vorsorge"}}, "V");
     },
     true,
     {},
     "tvbest",
     Strings(3, "815"),
     "NAME",
     {"", "Vorsorge", "Vorsorge"},
     {},
     "TTFL\\FVBEST",
     3,
     "",
     {},
     0,
     true},
    {"NewAddress",
     [](RecorderTest& t) {
       return t.saveNew(5, {{"VERSKZ", "AOK"}, {"NAME1", "AOK Bayern"}});
     },
     true,
     {},
     "tvers",
     Strings(3, "AOK"),
     "NAME1",
     {"", "AOK Bayern", "AOK Bayern"},
     {},
     "TTFL\\FVERS",
     3},
    {"ChangedCaseNumberIsNotRecorded",
     [](RecorderTest& t) {
       // Before and after image would stand under different keys, so no triple is written. The
       // tracking table was empty, so its copy adds nothing and the error log holds the two images
       // and the marker.
       return t.save(1, t.addCase(4711, "Meier"), {{"AUFTRNR", 4712}});
     },
     false,
     {kUncorrectable},
     "tbest",
     {},
     "NAME",
     {},
     {},
     "TTFL\\FBEST",
     0,
     "TTFL\\LogTBest",
     {"4711", "4712", "101010"},
     1},
    {"ChangedAddressCodeIsNotRecorded",
     [](RecorderTest& t) {
       // The key is text here, so the marker 101010 is cut to the field's width and reads back as
       // 10101.
       return t.save(5, t.add(5, {{"VERSKZ", "AOK"}}), {{"VERSKZ", "BKK"}});
     },
     false,
     {kUncorrectable},
     "tvers",
     {},
     "NAME1",
     {},
     {},
     "TTFL\\FVERS",
     0,
     "TTFL\\LogTVers",
     {"AOK", "BKK", "10101"},
     5},
    {"OneRecordTooManyIsCutAndTheChangeRecorded",
     [](RecorderTest& t) {
       t.triple("tbest", {{"AUFTRNR", 4711}}, kOwn1);
       t.stray("tbest", 999);
       // The table holds four records, one too many. The error log gets a copy of them, 999
       // included, then key 0 from the new record's blank before image, 4712 from the after image
       // and the marker. After that 999 is cut and the new triple appended.
       return t.saveNew(1, {{"AUFTRNR", 4712}, {"NAME", "Meier"}});
     },
     true,
     {kFault},
     "tbest",
     {"4711", "4711", "4711", "4712", "4712", "4712"},
     "NAME",
     {"", "", "", "", "Meier", "Meier"},
     {},
     "TTFL\\FBEST",
     3,
     "TTFL\\LogTBest",
     {"4711", "4711", "4711", "999", "0", "4712", "101010"}},
    {"TwoRecordsTooManyAreCutWithEveryDeletedOne",
     [](RecorderTest& t) {
       t.triple("tbest", {{"AUFTRNR", 4700}}, kOwn0, true);
       t.triple("tbest", {{"AUFTRNR", 4711}}, kOwn1);
       t.stray("tbest", 998);
       t.stray("tbest", 999);
       // Of eight records the last two are surplus. The deleted 4700 triple is absent from the
       // error log, whose copy skips deleted records, and from the table, because the pack that
       // cuts 998 and 999 drops it too.
       return t.save(1, t.addCase(4712, "Alt"), {{"NAME", "Neu"}});
     },
     true,
     {kFault},
     "tbest",
     {"4711", "4711", "4711", "4712", "4712", "4712"},
     "NAME",
     {"", "", "", "Alt", "Neu", "Neu"},
     {},
     "TTFL\\FBEST",
     3,
     "TTFL\\LogTBest",
     {"4711", "4711", "4711", "998", "999", "4712", "4712", "101010"}},
    {"ALaterFaultAppendsThreeRecordsToTheErrorLog",
     [](RecorderTest& t) {
       t.stray("tbest", 998);
       const bool first = t.saveNew(1, {{"AUFTRNR", 4711}, {"NAME", "Eins"}});
       t.stray("tbest", 999);
       // The error log exists by now, so the second fault copies no table: 999 does not appear,
       // and 0, 4712 and the marker follow the first four records.
       return first && t.saveNew(1, {{"AUFTRNR", 4712}, {"NAME", "Zwei"}});
     },
     true,
     {kFault, kFault},
     "tbest",
     {"4711", "4711", "4711", "4712", "4712", "4712"},
     "NAME",
     {"", "Eins", "Eins", "", "Zwei", "Zwei"},
     {},
     "TTFL\\FBEST",
     6,
     "TTFL\\LogTBest",
     {"998", "0", "4711", "101010", "0", "4712", "101010"}},
};

void PrintTo(const Recording& recording, std::ostream* out) { *out << recording.name; }

class RecordingRules : public RecorderTest, public ::testing::WithParamInterface<Recording> {};

TEST_P(RecordingRules, LeaveTheTablesAsTheRulesSay) {
  const Recording& r = GetParam();
  if (r.preNeed) {
    openPreNeed();
  } else {
    openCases();
  }
  answerBoxes(static_cast<int>(r.messages.size()));
  // No row saves in area 4, so the last check can tell whether the recorder restored the
  // selection.
  rt::db::select(4);
  EXPECT_EQ(r.act(*this), r.result);
  EXPECT_TRUE(script_->done());
  EXPECT_EQ(shown_, r.messages);
  // Field 1 is VERSKZ for addresses and AUFTRNR in the other rows. The error log starts as a copy
  // of the tracking table, so the same name serves there.
  const std::string key = tables::table(r.tracking).fields.front().name;
  EXPECT_EQ(column(r.tracking, key), r.keys);
  EXPECT_EQ(column(r.tracking, r.field), r.values);
  if (!r.flags.empty()) {
    EXPECT_EQ(raw(r.tracking, "TTFLAG"), r.flags);
  }
  EXPECT_EQ(records(r.changeLog), r.logged);
  if (r.logged > 0) {
    EXPECT_EQ(column(r.changeLog, "USERNAME"), Strings(static_cast<std::size_t>(r.logged), "anna"));
    EXPECT_EQ(column(r.changeLog, "PCART"), Strings(static_cast<std::size_t>(r.logged), "C"));
  }
  if (r.errorKeys.empty()) {
    EXPECT_EQ(records("TTFL\\LogTBest"), 0);
  } else {
    EXPECT_EQ(column(r.errorLog, key), r.errorKeys);
  }
  // After a fault it could not correct, the recorder leaves the saved record's area selected.
  EXPECT_EQ(rt::db::selected(), r.result ? 4 : r.area);
}

// Row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Trckng, RecordingRules, ::testing::ValuesIn(kRecordings),
                         [](const ::testing::TestParamInfo<Recording>& info) { return info.param.name; });

// A change recorded apart from the store that writes it could stand without
// its triple: the recorder refuses to run outside a store and writes nothing.
TEST_F(RecorderTest, OutsideAStoreNothingIsRecorded) {
  openCases();
  const RecNo record = addCase(4711, "Alt");
  RecordImage before = SatzGet(1, record);
  change(1, {{"NAME", "Neu"}});
  // The record itself is already changed, but no rt::db::Transaction is open around this call.
  EXPECT_THROW(Trckng(1, record, before, "B"), rt::Error);
  EXPECT_EQ(records("tbest"), 0);
  EXPECT_EQ(records("TTFL\\FBEST"), 0);
}

const std::string kLogNotWritten =
    "Das Änderungsprotokoll TTFL\\FBEST.dbf konnte nicht geschrieben werden (Tabelle beschädigt: Dateikopf zu kurz). "
    "Die Änderung ist trotzdem erfasst.";

// Six bytes are shorter than the header of a dBASE table, so opening the file as one fails.
void spoil(std::string_view file) { rt::os::writeWholeFile(std::string("C:\\QIRA\\") + std::string(file), "kaputt"); }

TEST_F(RecorderTest, AMissingLogFolderIsMade) {
  openCases();
  ASSERT_TRUE(std::filesystem::remove_all(rt::os::hostPath("C:\\QIRA\\TTFL")));
  EXPECT_TRUE(saveNew(1, {{"AUFTRNR", 4711}, {"NAME", "Meier"}}));
  EXPECT_EQ(records("TTFL\\FBEST"), 3);
  EXPECT_EQ(records("tbest"), 3);
}

TEST_F(RecorderTest, AChangeLogThatCannotBeWrittenIsToldAndTheChangeRecorded) {
  openCases();
  spoil("TTFL\\FBEST.dbf");
  answerBoxes(1);
  EXPECT_TRUE(saveNew(1, {{"AUFTRNR", 4711}, {"NAME", "Meier"}}));
  EXPECT_EQ(shown_, Strings{kLogNotWritten});
  EXPECT_EQ(column("tbest", "NAME"), (Strings{"", "Meier", "Meier"}));
}

TEST_F(RecorderTest, AnErrorLogThatCannotBeWrittenIsToldAndTheTableRepaired) {
  openCases();
  // Because the file exists, TTFehler skips its copy of the table and fails on opening the log
  // instead. It turns that error into a warning and still cuts record 999, hence two boxes and
  // only the new triple in tbest.
  spoil("TTFL\\LogTBest.dbf");
  append("tbest", {{{"AUFTRNR", 999}}});
  answerBoxes(2);
  EXPECT_TRUE(saveNew(1, {{"AUFTRNR", 4711}, {"NAME", "Meier"}}));
  EXPECT_EQ(shown_,
            (Strings{kFault,
                     "Das Fehlerprotokoll TTFL\\LogTBest.dbf konnte nicht geschrieben werden (Tabelle beschädigt: "
                     "Dateikopf zu kurz)."}));
  EXPECT_EQ(column("tbest", "AUFTRNR"), Strings(3, "4711"));
}

}  // namespace
}  // namespace exchange
