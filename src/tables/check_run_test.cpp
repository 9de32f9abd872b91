/*
 * Runs the check runs and the article merge on a prepared installation and compares the tables,
 * indexes, files and screen rows they leave. A test first appends records or swaps tables, then
 * queues screen looks and keys on console_, and only then calls the run, which uses up that
 * script. Records appended with a final true are marked deleted, and column() still counts them,
 * so they show whether a pack took place. The tests of broken-off runs first note the file changes
 * of a full run, restore the drive, and then kill a second process at a chosen change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rt/core/busy.h"

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/db/transaction.h"
#include "rt/os/file.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/internal/layouts.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"
#include "tables/upkeep.h"

namespace tables {
namespace {

using testing::InstallationTest;
using testing::OtherStation;

// Fixture for the check runs, with helpers for sound indexes, for the notice at the next start,
// and for comparing layouts with tables read back from disk.
class CheckRunTest : public InstallationTest {
 protected:
  // Every index file of the data directory holds its catalogue key and matches its table.
  void expectIndexesSound() {
    for (const TableSpec& spec : catalogue()) {
      // Tables the installation does not carry, other formats and tables outside the data
      // directory are passed over; opening them here would fail the test for no reason.
      if (!spec.installed || spec.format != Format::Dbf || spec.place != Place::Data) continue;
      for (const IndexSpec& index : spec.indexes) {
        // Each index gets a fresh free area and is opened there alone, which is why indexPath(1)
        // below is the index just opened. The close at the end of the loop gives the area back for
        // the next one.
        rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
        EXPECT_TRUE(area.use("C:\\QIRA\\" + spec.name));
        area.openIndex("C:\\QIRA\\" + index.file);
        EXPECT_EQ(area.indexKey(), index.key) << index.file;
        EXPECT_TRUE(rt::db::checkIndex(area, area.indexPath(1)).empty()) << index.file;
        area.close();
      }
    }
  }
  // The screen of the one box the start tells a run cut off in, read with Enter.
  std::string toldAtTheNextStart() {
    // The notice has to be in place and the look and Enter queued before settleStores() runs,
    // since that call finishes the broken-off run and shows the box. The text read comes back as
    // one printed string for searching.
    tellStoresTakenBack();
    std::vector<std::string> told;
    console_.look([&] {
      for (int row = 0; row < 25; ++row) told.push_back(screenLine(row));
    });
    readAndEnter();
    rt::db::settleStores();
    // The tests after it show nothing of a store taken back.
    rt::db::setStoreTakenBack({});
    return ::testing::PrintToString(told);
  }
  // A table read back from disk has its field names in upper case, so a catalogue layout goes
  // through this before it is compared with structure().
  static rt::db::Structure upper(rt::db::Structure fields) {
    for (rt::db::FieldSpec& field : fields) field.name = rt::upper(field.name);
    return fields;
  }
};

TEST_F(CheckRunTest, ANewInstallationPassesUnchangedTwice) {
  const std::vector<std::string> before = files();
  // The second pass would show a run that is not repeatable, for instance one that adds a file or
  // a second record to vektexte each time.
  for (int run = 0; run < 2; ++run) {
    ineux(false);
    EXPECT_EQ(files(), before);
    expectIndexesSound();
  }
  EXPECT_EQ(column("vektexte", "ZATXT1").size(), 1u);
  // Without the question there is no closing message on row 15; compare the run started with "j",
  // which writes it there.
  EXPECT_EQ(screenLine(15), "");
  EXPECT_FALSE(rt::db::exclusiveUse());
  EXPECT_FALSE(rt::db::current().isOpen());
}

TEST_F(CheckRunTest, CleansPacksExtendsAndMakesWhatIsMissing) {
  // A case table from before the invoice dates, with its tracking twin.
  rt::db::Structure old = table("best").fields;
  // The invoice dates stand at the end of the layout, so cutting off their count gives the older
  // table. This stops being true if fields are ever added behind them.
  old.resize(old.size() - caseDates().size());
  rt::db::createTable("C:\\QIRA\\best", old);
  // The twin matches the shortened best, so it becomes outdated only through the run's own
  // extension of best. That checks that the twin is compared after best has been extended.
  rt::db::createTable("C:\\QIRA\\tbest", trackingLayout(old));
  // A case goes when both names begin with "#": 1 and 3 are removed, while 2 stays because its
  // ANSP_NAME is "Meier".
  append("best", {{{"AUFTRNR", 1}, {"NAME", "#"}, {"ANSP_NAME", "#"}},
                  {{"AUFTRNR", 2}, {"NAME", "#Platz"}, {"ANSP_NAME", "Meier"}},
                  {{"AUFTRNR", 3}, {"NAME", "#neu"}, {"ANSP_NAME", "#x"}}});
  append("tbest", {{{"AUFTRNR", 7}, {"TTFLAG", "A"}}});
  // As text "10" sorts before "9", and they are stored in that order; the index check further down
  // expects "9" first and so proves a numeric key.
  append("vv", {{{"AUFTRNR", 1}, {"BB", "10"}}, {{"AUFTRNR", 1}, {"BB", "9"}}});
  append("vv", {{{"AUFTRNR", 5}}}, true);
  // The first two tables are expected to be made anew, with their memo files, while GESAMT is
  // expected to be reported and left out.
  for (const char* file : {"mahnung.DBF", "mahnung.DBT", "ak_f_log.DBF", "ak_f_log.DBT", "gesamt.DBF"})
    ASSERT_EQ(rt::os::eraseFile(std::string("C:\\QIRA\\") + file), 0) << file;
  for (const char* scratch :
       {"Auf31234.dbf", "AUF5999.DBF", "ver21.dbf", "se8X17.ntx", "se817.dbf", "xtemp2141234.ntx", "temp14.ntx"})
    rt::db::createTable(std::string("C:\\QIRA\\") + scratch, {{"A", 'C', 1, 0}});
  rt::db::createTable("C:\\QIRA\\auf3777", {{"A", 'C', 1, 0}});
  // Another station keeps this scratch table open during the run, so it must still exist
  // afterwards, unlike the scratch files nobody holds.
  OtherStation editor([] { return rt::db::area(1).use("C:\\QIRA\\auf3777"); });
  ASSERT_TRUE(editor.holding());

  // The report names the insurance lines the placeholder case leaves, and the table it went without.
  console_.look([this] {
    EXPECT_EQ(screenLine(17), "     Auftrag 1 entfernt. Es bleiben:");
    EXPECT_EQ(screenLine(18), "        2 Versicherungszeilen");
    EXPECT_EQ(screenLine(19), "     Datei GESAMT fehlt - übersprungen");
    // Case 3 is removed as well but leaves no lines behind, so it gets no entry and the report
    // ends here.
    EXPECT_EQ(screenLine(20), "");
  });
  readAndEnter();
  ineux(false);
  EXPECT_TRUE(console_.scriptDone());

  EXPECT_EQ(column("best", "AUFTRNR"), (std::vector<std::string>{"2"}));
  // Removing case 1 does not remove its insurance lines; the pack drops just the deleted record of
  // case 5.
  EXPECT_EQ(column("vv", "BB"), (std::vector<std::string>{"10", "9"}));
  EXPECT_EQ(structure("best"), upper(table("best").fields));
  EXPECT_EQ(structure("tbest"), upper(table("tbest").fields));
  EXPECT_EQ(column("tbest", "TTFLAG"), (std::vector<std::string>{"A"}));
  EXPECT_EQ(structure("mahnung"), upper(table("MAHNUNG").fields));
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\ak_f_log.dbt"));
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\gesamt.dbf"));
  for (const char* gone :
       {"Auf31234.dbf", "AUF5999.DBF", "ver21.dbf", "se8X17.ntx", "se817.dbf", "xtemp2141234.ntx", "temp14.ntx"})
    EXPECT_FALSE(rt::os::fileExists(std::string("C:\\QIRA\\") + gone)) << gone;
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\auf3777.dbf"));

  // The insurance slots in the order of their numbers.
  DBaufmachen("vv", "xvvauf", "S");
  rt::db::current().goTop();
  EXPECT_EQ(rt::trim(rt::db::current().get("BB").text()), "9");

  // The second run finds nothing more to change.
  const std::vector<std::string> after = files();
  // GESAMT is still missing, so the second run shows its note again and needs another Enter.
  readAndEnter();
  ineux(false);
  EXPECT_EQ(files(), after);
  EXPECT_EQ(structure("best"), upper(table("best").fields));
}

TEST_F(CheckRunTest, AMissingTableIsNotedAndTheRunGoesOn) {
  ASSERT_EQ(rt::os::eraseFile("C:\\QIRA\\adran.DBF"), 0);
  ASSERT_EQ(rt::os::eraseFile("C:\\QIRA\\serie.DBF"), 0);
  Upkeep upkeep("");
  // A missing table makes open() return false and adds a note on the next free row from 17 on,
  // instead of ending the run.
  EXPECT_FALSE(upkeep.open("adran"));
  EXPECT_FALSE(upkeep.open("serie"));
  EXPECT_EQ(screenLine(17), "     Datei ADRAN fehlt - übersprungen");
  EXPECT_EQ(screenLine(18), "     Datei SERIE fehlt - übersprungen");
  append("plzan", {{{"PLZ", "48143"}}});
  readAndEnter();
  ineux(false);
  EXPECT_TRUE(console_.scriptDone());
  DBaufmachen("plzan", "xplzan", "S");
  // Finding the record through xplzan shows that the run still built the indexes of a table other
  // than the missing ones.
  EXPECT_TRUE(rt::db::current().seek(rt::Value("48143")));
}

TEST_F(CheckRunTest, ARemovedPlaceholderCaseNamesTheLinesItLeavesPageByPage) {
  append("best", {{{"AUFTRNR", 1000}, {"NAME", "#"}, {"ANSP_NAME", "#"}},
                  {{"AUFTRNR", 1001}, {"NAME", "#"}, {"ANSP_NAME", "#"}},
                  {{"AUFTRNR", 1002}, {"NAME", "#alt"}, {"ANSP_NAME", "#"}},
                  {{"AUFTRNR", 1003}, {"NAME", "#"}, {"ANSP_NAME", "#"}},
                  {{"AUFTRNR", 1004}, {"NAME", "#"}, {"ANSP_NAME", "#"}},
                  {{"AUFTRNR", 5}, {"NAME", "Meier"}}});
  std::vector<Record> lines(19, Record{{"AUFTRNR", 1000}, {"BETRAG", 510.78}});
  // One live line each for 1001, 1002, 1003 and the ordinary case 5. The line of 1004 below is
  // marked deleted and does not count, so 1004 is removed without an entry in the report.
  for (int number : {1001, 1002, 1003, 5}) lines.push_back({{"AUFTRNR", number}});
  append("auftr", lines);
  append("auftr", {{{"AUFTRNR", 1004}}}, true);
  // Both rows count as insurance lines but just one holds an amount in BEZ_BETRAG, which gives "2
  // Versicherungszeilen, 1 Zahlung". For the pre-need contract BEZ_BETREU counts as a payment too.
  append("vv", {{{"AUFTRNR", 1000}, {"BEZ_BETRAG", 408.01}}, {{"AUFTRNR", 1000}}});
  append("vbest", {{{"AUFTRNR", 700001}, {"NAME", "#"}, {"ANSP_NAME", "#"}}});
  append("vvv", {{{"AUFTRNR", 700001}, {"BEZ_BETREU", 20}}});

  // Seven rows a page: the user reads each before the next.
  console_.look([this] {
    EXPECT_EQ(screenLine(17), "     Auftrag 1000 entfernt. Es bleiben:");
    EXPECT_EQ(screenLine(18), "        19 Auftragszeilen, 2 Versicherungszeilen, 1 Zahlung");
    EXPECT_EQ(screenLine(19), "     Auftrag 1001 entfernt. Es bleiben:");
    EXPECT_EQ(screenLine(20), "        1 Auftragszeile");
    // Four cases and one contract with two rows each make ten rows. Rows 17 to 23 take seven, so
    // the heading of 1003 ends the first page and its detail opens the second.
    EXPECT_EQ(screenLine(23), "     Auftrag 1003 entfernt. Es bleiben:");
    EXPECT_EQ(screenLine(24), "     Weiter mit ENTER ...");
  });
  readAndEnter();
  console_.look([this] {
    EXPECT_EQ(screenLine(17), "        1 Auftragszeile");
    EXPECT_EQ(screenLine(18), "     Vorvertrag 700001 entfernt. Es bleiben:");
    EXPECT_EQ(screenLine(19), "        1 Versicherungszeile, 1 Zahlung");
    EXPECT_EQ(screenLine(20), "");
  });
  readAndEnter();
  ineux(false);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(column("best", "AUFTRNR"), (std::vector<std::string>{"5"}));
  // 19 lines of case 1000 and 4 single ones remain; the deleted line of 1004 has been packed away.
  EXPECT_EQ(column("auftr", "AUFTRNR").size(), 23u);
  EXPECT_EQ(column("vv", "AUFTRNR").size(), 2u);
  EXPECT_EQ(screenLine(17), "");
}

TEST_F(CheckRunTest, ATrackingTwinInAnotherFieldOrderIsRebuilt) {
  rt::db::Structure twisted = table("tbest").fields;
  // Swapping the last two fields keeps the same set of fields and the same record length, so just
  // a comparison that includes the order notices the difference.
  std::swap(twisted[twisted.size() - 1], twisted[twisted.size() - 2]);
  rt::db::createTable("C:\\QIRA\\tbest", twisted);
  // The values differ per field so that a copy by position instead of by name would show; the memo
  // checks that the memo text moves along with the record.
  append("tbest", {{{"AUFTRNR", 4}, {"TTFLAG", "flag"}, {"TTUSER", "ab"}, {"NOTIZ", rt::Value::memo("Notiz")}}});
  ineux(false);
  EXPECT_EQ(structure("tbest"), upper(table("tbest").fields));
  EXPECT_EQ(column("tbest", "TTFLAG"), (std::vector<std::string>{"flag"}));
  EXPECT_EQ(column("tbest", "NOTIZ"), (std::vector<std::string>{"Notiz"}));
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\tbest000.dbf"));
}

TEST_F(CheckRunTest, StandardTextsWithoutThePaymentFieldsGetThemOnce) {
  rt::db::Structure old = table("vektexte").fields;
  // Relies on the payment fields being the last ones of vektexte: taking off their count less five
  // leaves the first five in place.
  old.resize(old.size() - paymentTextFields().size() + 5);  // ZATXT1 to ZATXT5 already there
  rt::db::createTable("C:\\QIRA\\vektexte", old);
  append("vektexte", {{{"ZATXT1", "alt"}, {"RTEXT1", "bleibt"}}});
  ineux(false);
  EXPECT_EQ(structure("vektexte"), upper(table("vektexte").fields));
  // While the missing fields are being added, the default replaces even the text already in
  // ZATXT1; RTEXT1, which is no payment field, keeps its content.
  EXPECT_EQ(column("vektexte", "ZATXT1"), (std::vector<std::string>{rt::trim(paymentTextDefaults()[0].second.text())}));
  EXPECT_EQ(column("vektexte", "RTEXT1"), (std::vector<std::string>{"bleibt"}));
  DBaufmachen("vektexte", "", "E");
  // Once the layout is complete a run must not fill in defaults again, so a text the user has
  // emptied stays empty.
  rt::db::current().put("ZATXT1", "");
  rt::db::current().close();
  ineux(false);
  EXPECT_EQ(column("vektexte", "ZATXT1"), (std::vector<std::string>{""}));
}

TEST_F(CheckRunTest, OnlyALowerCaseJStartsTheRun) {
  // The deleted record is the probe: as long as column() counts it, no pack has run.
  append("vv", {{{"AUFTRNR", 5}}}, true);
  rt::db::select(3);
  // A table open in area 3 must still be open after each refused answer, so refusing may not close
  // the caller's tables.
  DBaufmachen("term", "", "S");
  // The capital "J" refuses like "n" does. Capital "A" is left out because it starts the article
  // merge.
  for (const char* answer : {"n", "J", "a", " "}) {
    console_.type(answer);
    ineux();
    EXPECT_EQ(column("vv", "AUFTRNR").size(), 1u) << answer;
    EXPECT_EQ(screenLine(10), "") << answer;
    EXPECT_TRUE(rt::db::area(3).isOpen());
  }
  // A run the user started says what it did and waits, so that it can be
  // read: the tables it only indexed (the appointments and the registers,
  // which it keeps as they are) by name.
  std::string done;
  std::vector<std::string> notes;
  console_.type("j")
      .look([&] {
        done = screenLine(15);
        for (int row = 17; row <= 18; ++row) notes.push_back(screenLine(row));
      })
      .hesitate()
      .press(rt::console::key::Enter);
  ineux();
  EXPECT_TRUE(console_.scriptDone());
  // The 6 tables that were just indexed are the six named in the note on row 17.
  EXPECT_EQ(done, "     Prüflauf beendet: 17 Dateien gepackt und indiziert, 6 nur indiziert.");
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "     Nur indiziert, nicht gepackt: SERIE, FOLGE, TERM, ADRAN, PLZAN, MAHNUNG", ""}));
  EXPECT_TRUE(column("vv", "AUFTRNR").empty());
}

TEST_F(CheckRunTest, ATableHeldByAnotherStationIsAskedForAndLeftWhole) {
  append("vv", {{{"AUFTRNR", 1}}, {{"AUFTRNR", 2}}});
  append("vv", {{{"AUFTRNR", 3}}}, true);
  OtherStation other([] { return rt::db::area(1).use("C:\\QIRA\\vv"); });
  ASSERT_TRUE(other.holding());
  // The run asks about the table it cannot get; answering "n" ends the program through ProgramEnd
  // rather than returning to the caller.
  console_.hesitate().type("n");
  EXPECT_THROW(ineux(false), rt::ProgramEnd);
  // Exclusive use has to be switched off on the way out through the exception too, or later opens
  // would still ask for it.
  EXPECT_FALSE(rt::db::exclusiveUse());
  // Record 3 is marked deleted and still there, so vv was not packed.
  EXPECT_EQ(column("vv", "AUFTRNR"), (std::vector<std::string>{"1", "2", "3"}));
}

// Adds the article files of a head office and two branches, the input of the merge.
class ArticleMergeTest : public CheckRunTest {
 protected:
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  ArticleMergeTest() {
    const rt::db::Structure articles = table("art").fields;
    EXPECT_TRUE(rt::os::makeDirectory("C:\\QIRA\\artikel\\nord"));
    EXPECT_TRUE(rt::os::makeDirectory("C:\\QIRA\\artikel\\ahaus"));
    rt::db::createTable("C:\\QIRA\\artikel\\art", articles);
    rt::db::createTable("C:\\QIRA\\artikel\\nord\\artfil", articles);
    rt::db::createTable("C:\\QIRA\\artikel\\ahaus\\artfil", articles);
    // The first article has no BEZ2 and should receive the source label; the second carries its
    // own text, which the merge must keep.
    append("artikel\\art", {{{"ART_LEI", "2000"}}, {{"ART_LEI", "1000"}, {"BEZ2", "eigen"}}});
    append("artikel\\nord\\artfil", {{{"ART_LEI", "1000"}}});
    append("artikel\\ahaus\\artfil", {{{"ART_LEI", "1000"}}});
  }
};

TEST_F(ArticleMergeTest, LabelsAndSortsEverySource) {
  console_.type("A");
  ineux();
  // Sorted by article number first: the three 1000 records come before 2000, and among them the
  // labels are in order. The branches are numbered by name, so ahaus is 1 although nord was
  // created first.
  EXPECT_EQ(column("artikel\\artneu\\art_asort", "BEZ2"),
            (std::vector<std::string>{"1-ahaus", "2-nord", "eigen", "0-Zentrale"}));
}

// Cut before any write, the merged and the sorted table are both those of the
// run before or both those of the new run.
TEST_F(ArticleMergeTest, ARunCutAtAnyWriteLeavesThePairOfTheRunBeforeOrTheNewPair) {
  mergeArticles();
  // The extra article makes the new pair differ from the old one, five records against four, so a
  // mixture of both can be recognised.
  append("artikel\\nord\\artfil", {{{"ART_LEI", "0500"}}});
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = {{"C:\\QIRA\\artikel\\artneu\\art_alle"}, {"C:\\QIRA\\artikel\\artneu\\art_asort"}};
  // Every cut starts from the drive as kept after the first merge, so no attempt sees what the one
  // before left behind.
  run.reset = [this] { restoreDrive(); };
  run.store = [] { mergeArticles(); };
  // The labels are many writes of one kind.
  run.next = [](std::size_t cut) { return cut < 12 ? cut + 1 : cut + 4; };
  // The observer is switched off while the cuts are tried, so that no notice waits for a key, and
  // is put back afterwards.
  const rt::db::StoreTakenBackObserver told = rt::db::setStoreTakenBack({});
  // The lower bound keeps the test from passing when hardly any write was tried.
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 8u);
  rt::db::setStoreTakenBack(told);
}

// Cut off once the first table went aside, the run is finished by the next
// start, which tells the clerk what it put in place.
TEST_F(ArticleMergeTest, ARunCutBetweenItsRenamesIsFinishedAndToldAtTheNextStart) {
  mergeArticles();
  append("artikel\\nord\\artfil", {{{"ART_LEI", "0500"}}});
  keepDrive();
  // With 0 nothing is killed; the merge runs to its end and its file changes are just noted.
  rt::db::testing::killBeforeChange(0);
  mergeArticles();
  const std::vector<std::filesystem::path>& changes = rt::db::testing::changesNoted();
  const auto firstRename = std::find_if(changes.begin(), changes.end(), [](const std::filesystem::path& file) {
    return file.filename() == "art_alle.dbf";
  });
  ASSERT_NE(firstRename, changes.end());
  // Changes count from 1 and the iterator from 0. If the rename is at position 10 it is change 11,
  // and stopping before change 12 leaves exactly that rename done.
  const std::size_t cutAt = static_cast<std::size_t>(firstRename - changes.begin()) + 2;
  const std::vector<std::string> merged = column("artikel\\artneu\\art_asort", "BEZ2");
  rt::db::closeAll();
  restoreDrive();
  const int code = rt::db::testing::runAtStation(cutAt, [](std::size_t cutAt) {
    rt::db::testing::killBeforeChange(cutAt);
    mergeArticles();
    return 0;
  });
  // -1 means the station was killed; a 0 would mean the merge finished before reaching the cut.
  ASSERT_EQ(code, -1);

  const std::string text = toldAtTheNextStart();
  EXPECT_TRUE(console_.scriptDone());
  for (const char* line : {"Die Speicherung \"Zusammenführung der Artikel\"",
                           "Sie ist nun ganz ausgeführt:", "ersetzt: C:\\QIRA\\artikel\\artneu\\art_asort.dbf"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  EXPECT_EQ(column("artikel\\artneu\\art_asort", "BEZ2"), merged);
  // Two head office articles, two from nord and one from ahaus.
  EXPECT_EQ(column("artikel\\artneu\\art_alle", "BEZ2").size(), 5u);
}

TEST_F(CheckRunTest, TheLocalRunKeysTheArchiveWorkLinesAsText) {
  append("aarb", {{{"AUFTRNR", 42}}});
  append("kbbuch", {{{"DATUM", rt::Date::fromYmd(2024, 1, 2)}}}, true);
  rt::memvars().set("cDatver", "M:\\QIRA\\");
  std::filesystem::create_directories(root_.path() / "M" / "QIRA");
  // The scratch file lies in the directory cDatver names, while the tables worked on are those of
  // C:\QIRA\; the run has to deal with both.
  rt::db::createTable("M:\\QIRA\\Auf3999", {{"A", 'C', 1, 0}});
  ineuxc();
  EXPECT_FALSE(rt::os::fileExists("M:\\QIRA\\Auf3999.dbf"));
  EXPECT_TRUE(column("kbbuch", "DATUM").empty());
  rt::memvars().set("cDatver", "C:\\QIRA\\");
  DBaufmachen("aarb", "xaarbauf", "S");
  // The key is the number as text, right-aligned to six places: four blanks and "42".
  EXPECT_TRUE(rt::db::current().seek(rt::Value("    42")));
  rt::db::closeAll();
  expectIndexesSound();
}

TEST_F(CheckRunTest, TheCashBookRunPacksAndOrdersByDate) {
  append("kbbuch", {{{"DATUM", rt::Date::fromYmd(2024, 10, 1)}, {"TX", "Oktober"}},
                    {{"DATUM", rt::Date::fromYmd(2024, 1, 5)}, {"TX", "Januar"}},
                    {{"DATUM", rt::Date::fromYmd(2024, 10, 1)}, {"TX", "Oktober 2"}}});
  append("kbtext", {{{"TXNR", "10"}}}, true);
  console_.type("J");
  KINEU();
  EXPECT_EQ(column("kbtext", "TXNR").size(), 1u);
  std::string done;
  console_.type("j").look([&] { done = screenLine(15); }).hesitate().press(rt::console::key::Enter);
  KINEU();
  EXPECT_EQ(done, "     Prüflauf Kassenbuch beendet.");
  EXPECT_TRUE(column("kbtext", "TXNR").empty());
  rt::memvars().set("cDatver", "C:\\QIRA\\");
  DBaufmachen("kbbuch", "xkbbuch", "S");
  std::vector<std::string> order;
  for (rt::db::current().goTop(); !rt::db::current().eof(); rt::db::current().skip())
    order.push_back(rt::trim(rt::db::current().get("TX").text()));
  // By date 5 January comes before 1 October; sorted as day-first text, "01.10." would come before
  // "05.01.". The two records of the same day keep their record order.
  EXPECT_EQ(order, (std::vector<std::string>{"Januar", "Oktober", "Oktober 2"}));
}

// Cut off between the cash book's pack and its index build: the next start
// builds the index and tells it in the run's one notice, so that the cash
// book opens without a second one.
TEST_F(CheckRunTest, ACashBookRunCutBeforeItsIndexIsToldOnceWithTheIndexBuilt) {
  append("kbbuch", {{{"DATUM", rt::Date::fromYmd(2024, 10, 1)}, {"TX", "Oktober"}},
                    {{"DATUM", rt::Date::fromYmd(2024, 1, 5)}, {"TX", "Januar"}}});
  append("kbbuch", {{{"DATUM", rt::Date::fromYmd(2024, 3, 1)}, {"TX", "weg"}}}, true);
  keepDrive();
  rt::db::testing::killBeforeChange(0);
  console_.type("j").hesitate().press(rt::console::key::Enter);
  KINEU();
  const std::vector<std::filesystem::path> changes = rt::db::testing::changesNoted();
  // The hook comes off before the drive is restored, so that the restoring is not noted as
  // changes.
  rt::os::setChangeHook(nullptr);
  restoreDrive();
  // The index's first write is its mark; the first after the pack, its build.
  const auto index = [](const std::filesystem::path& file) {
    return rt::upper(file.filename().string()) == "XKBBUCH.NTX";
  };
  // Steps through the noted changes: first write to the index, then the first write to another
  // file, then the next write to the index, which begins the build.
  const auto marked = std::find_if(changes.begin(), changes.end(), index);
  const auto packed = std::find_if_not(marked, changes.end(), index);
  const auto built = std::find_if(packed, changes.end(), index);
  ASSERT_NE(built, changes.end());
  // Position plus one is the change's own number, so the kill comes just before the build's first
  // write: position 7 is change 8, and the station stops before it.
  const std::size_t cut = static_cast<std::size_t>(built - changes.begin()) + 1;
  const pid_t station = rt::db::testing::spawn([this, cut] {
    rt::db::testing::killBeforeChange(cut);
    // No Enter is queued here, since the station dies before it reaches the closing message.
    console_.type("j");
    KINEU();
    return 0;
  });
  ASSERT_EQ(rt::db::testing::exitCode(station), -1);

  const std::string text = toldAtTheNextStart();
  std::size_t rebuiltAtOpen = 0;
  // Counts rebuilds at opening, so it must be set before the table is opened. The earlier handler
  // goes back afterwards because this one refers to a local variable.
  const rt::db::IndexRebuilt before =
      rt::db::setIndexRebuilt([&rebuiltAtOpen](const std::filesystem::path&) { ++rebuiltAtOpen; });
  DBaufmachen("kbbuch", "xkbbuch", "S");
  std::vector<std::string> order;
  for (rt::db::current().goTop(); !rt::db::current().eof(); rt::db::current().skip())
    order.push_back(rt::trim(rt::db::current().get("TX").text()));
  rt::db::setIndexRebuilt(before);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rebuiltAtOpen, 0u);
  // "weg" is missing, so the pack was complete before the cut, and the index finished at the start
  // sorts by date.
  EXPECT_EQ(order, (std::vector<std::string>{"Januar", "Oktober"}));
  for (const char* line :
       {"\"Prüflauf Kassenbuch\" an Station", "wurde unterbrochen. Jede Datei ist ganz, aber der Lauf",
        "Index neu aufgebaut: C:\\QIRA\\xkbbuch.NTX"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
}

// Each pack and each table's index builds show at once how far they are, out
// of the records their passes read; nothing of it stays on the screen.
TEST_F(CheckRunTest, PacksAndIndexBuildsShowHowFarTheyAre) {
  append("auftr", std::vector<Record>(30, {{"AUFTRNR", 7}}));
  append("auftr", {{{"AUFTRNR", 8}}}, true);
  std::map<std::string, std::set<std::string>> shown;
  // Collects, per file named on row 16, every different progress text seen on row 12. The handler
  // refers to the local map and must be replaced before the test ends.
  const rt::BusyHandler before =
      rt::setBusyHandler([&] { shown[rt::trim(screenLine(16))].insert(rt::trim(screenLine(12))); });
  ineux(false);
  rt::setBusyHandler(before);
  // After the pack 30 records remain and each index reads them once, so two indexes would give a
  // total of 60.
  const std::string builds = std::to_string(30 * table("auftr").indexes.size());
  const std::set<std::string>& auftr = shown["Datei AUFTR"];
  // The pack reads the deleted record too, hence 31. The count is padded to the width of the
  // total, which gives two blanks before the 0.
  EXPECT_TRUE(auftr.contains("Bitte warten ...  0 von 31")) << ::testing::PrintToString(auftr);
  EXPECT_TRUE(auftr.contains("Bitte warten ..." + std::string(builds.size(), ' ') + "0 von " + builds))
      << ::testing::PrintToString(auftr);
  EXPECT_EQ(screenLine(12), "");
}

}  // namespace
}  // namespace tables
