/*
 * Checks how a station gives a number to a new or copied case: which answers are refused, what the
 * stored record holds, and what stays in the tables when another station steps in or a store is
 * cut off. The fixture lays out a small drive with three cases and their lines; its helper puts
 * the station on case 4711, feeds NeuVB a script of window answers and notes the window titles.
 * The tests of interrupted stores call appendCase or copyCase directly, cut them at a chosen write
 * and then look at the tables. Rows are added while the tables are closed, so a test that needs
 * more of them closes everything first and reopens it afterwards.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "caseops/new_record.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/date.h"
#include "rt/core/memvars.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/keys.h"
#include "tables/tables_testing.h"

namespace caseops {
namespace {

using namespace rt::literals;
using rt::Value;
using rt::gui::kEsc;
using Numbers = std::vector<int>;
using Windows = std::vector<std::pair<std::string, testing::Step>>;

// The two kinds of window a script step can wait for: the number prompt and a message box. A
// script lists them in the order NeuVB opens them.
constexpr const char* kPrompt = "modalDialog";
constexpr const char* kQuestion = "messageBox";
const std::string kFirst = "Neue Auftrag-Nr. eingeben :";
const std::string kTaken = "Schon belegt! Neue Auftrag-Nr. :";
const std::string kTooLong = "Zu lang! Neue Auftrag-Nr. :";

// Case 4711 shown, the cases 4500 and 123456 taken, the first two with
// lines; this station is branch BA, which hands out the thousands digits 4 and 5.
class NewCase : public testing::CaseOpsTest {
 protected:
  // The thousands digit is the third character of the six-character key, so "  4600" passes for
  // branch BA with its digits 45, while "  7001" and "   999" (a blank there) bring up the branch
  // question.
  NewCase() {
    root_.write("C/QIRA/ZENTRALE.INI", "Telefon=0800 1\r\nFiliale=QZ 0123\r\nFiliale=BA 45\r\n");
    rt::Memvars& values = rt::memvars();
    values.set("cQZver", "T:\\QIRA\\BA\\");
    values.set("cSystem", "2");
    for (const char* name : {"r_b_1", "r_b_1h", "r_b_2", "r_b_2h"}) values.set(name, "");
    // These four settings name the total fields that copyCase sets to zero in the copy. The record
    // of 4711 below holds an amount in each of them, so a total carried over would show.
    values.set("r_b_1", "rechbetr1");
    values.set("r_b_1h", "rechbtr1eu");
    values.set("r_b_2", "rechbetr2");
    values.set("r_b_2h", "rechbtr2eu");
    // The order counts: 4711 becomes record 1, which newCase goes to and which the direct calls of
    // copyCase and appendCase pass as the shown record.
    append("best", {{{"AUFTRNR", 4711.0},
                     {"NAME", "Meier"},
                     {"GESTORBEN", rt::Date::fromYmd(2024, 3, 1)},
                     {"BUSZEIT", 14.5},
                     {"NOTIZ", "Urne\r\nim Familiengrab"},
                     {"RECHBETR1", 100.0},
                     {"RECHBTR1EU", 51.13},
                     {"RECHBETR2", 50.0},
                     {"RECHBTR2EU", 25.56}},
                    {{"AUFTRNR", 4500.0}, {"NAME", "Schulze"}},
                    {{"AUFTRNR", 123456.0}, {"NAME", "Lang"}}});
    // The line of 4500 stands next to those of 4711 so that a copy reaching beyond its own case
    // would be noticed.
    append("vv",
           {{{"AUFTRNR", 4500.0}}, {{"AUFTRNR", 4711.0}, {"VERSKZ", "AOK"}}, {{"AUFTRNR", 4711.0}, {"VERSKZ", "KH1"}}});
    append("auftr", {{{"AUFTRNR", 4711.0}, {"KENNZ", "1"}, {"BEZEICH", "Sarg"}},
                     {{"AUFTRNR", 4711.0}, {"KENNZ", "1"}, {"ZEILE", "02"}, {"BEZEICH", "Urne"}},
                     {{"AUFTRNR", 4500.0}, {"BEZEICH", "Blumen"}}});
    // Stands in for the routine copyCase calls at the end of its store. It notes the argument and
    // the case that work area 1 stands on at that moment, which shows whether the copy was already
    // selected.
    rt::expr::routines().add("TTausBEST", [this](std::vector<Value>& arguments) {
      transfers.push_back({arguments.empty() ? Value() : arguments.front(), rt::db::area(1).get("AUFTRNR").num()});
      return Value();
    });
    openCases();
  }
  // The routine registered in the constructor holds a pointer to this fixture, so one that touches
  // nothing replaces it before the fixture goes.
  ~NewCase() override {
    rt::expr::routines().add("TTausBEST", [](std::vector<Value>&) { return Value(); });
  }

  // NeuVB over the shown case 4711; the number of the case work area 1 stands on then.
  int newCase(const Windows& windows) {
    // Each call starts from 4711 again, because an earlier one may have left the table on a taken
    // or newly added case.
    rt::db::area(1).goTo(1);
    titles.clear();
    Script script;
    // Each step is wrapped so that the title of its window is added to the list before the tests
    // compare it; message boxes count as well as prompts.
    for (const auto& [name, step] : windows) script.then(name, titled(titles, step));
    aData1 = Value::array();
    const Value image = NeuVB(nullptr, aData1, 350, 250);
    EXPECT_TRUE(image.isArray() && image.elements().size() == aData1.elements().size());
    // copyCase selects other work areas while it collects lines, so the case table has to be the
    // selected one again when NeuVB returns.
    EXPECT_EQ(rt::db::selected(), 1);
    return static_cast<int>(rt::db::area(1).get("AUFTRNR").num());
  }

  struct Transfer {
    Value argument;
    double shown;
  };
  // Calls of TTausBEST since the fixture was built. Unlike the titles, they are not cleared by
  // newCase.
  std::vector<Transfer> transfers;
  std::vector<std::string> titles;
  Value aData1;
};

TEST_F(NewCase, TheNumberIsCheckedAgainstTheTableItsLengthAndTheBranch) {
  struct Case {
    const char* typed;
    Windows more;  // after the first prompt
    int shown;
    Numbers added;
    std::vector<std::string> titles;
  };
  const std::string other = "Auftrag    998 ist nicht aus dieser Filiale!";
  // Esc gives an empty answer, which NeuVB takes as the number shown. After a taken number the
  // search has already moved to that case, so "4500" and Esc end on 4500, whereas "7654321" finds
  // nothing, returns to 4711 and ends there. "1234567" is cut to the key 123456 and found taken
  // before its length is looked at. "B4603" loses its first two characters and asks for 603. A
  // number of 0 passes the branch question, but nothing is appended.
  const Case cases[] = {
      {"4711", {}, 4711, {}, {kFirst}},
      {"", {}, 4711, {}, {kFirst}},
      {"4500", {{kPrompt, press(kEsc)}}, 4500, {}, {kFirst, kTaken}},
      {"004500", {{kPrompt, press(kEsc)}}, 4500, {}, {kFirst, kTaken}},
      {"7654321", {{kPrompt, press(kEsc)}}, 4711, {}, {kFirst, kTooLong}},
      {"1234567", {{kPrompt, press(kEsc)}}, 123456, {}, {kFirst, kTaken}},
      {"4600", {}, 4600, {4600}, {kFirst}},
      {"999", {{kQuestion, click("yes")}}, 999, {999}, {kFirst, "Auftrag    999 ist nicht aus dieser Filiale!"}},
      {"998", {{kQuestion, click("no")}, {kPrompt, press(kEsc)}}, 4711, {}, {kFirst, other, kFirst}},
      {"7001", {{kQuestion, click("yes")}}, 7001, {7001}, {kFirst, "Auftrag   7001 ist nicht aus dieser Filiale!"}},
      {"0", {{kQuestion, click("yes")}}, 4711, {}, {kFirst, "Auftrag      0 ist nicht aus dieser Filiale!"}},
      {"abc", {{kQuestion, click("yes")}}, 4711, {}, {kFirst, "Auftrag      0 ist nicht aus dieser Filiale!"}},
      {"B 0", {{kQuestion, click("yes")}}, 4711, {}, {kFirst, "Auftrag      0 ist nicht aus dieser Filiale!"}},
      {"B 4500", {{kPrompt, press(kEsc)}}, 4500, {}, {kFirst, kTaken}},
      {"B 4601", {}, 4601, {4601}, {kFirst}},
      {"b-4602", {}, 4602, {4602}, {kFirst}},
      {"B4603", {{kQuestion, click("yes")}}, 603, {603}, {kFirst, "Auftrag    603 ist nicht aus dieser Filiale!"}},
  };
  for (const Case& c : cases) {
    // Cases added by earlier rows stay in the table, so the expected list grows from what is there
    // now and not from the three cases of the fixture.
    const Numbers before = numbers("best");
    Windows windows = {{kPrompt, c.typed[0] == 0 ? press(kEsc) : answer(c.typed)}};
    windows.insert(windows.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(newCase(windows), c.shown) << c.typed;
    EXPECT_EQ(titles, c.titles) << c.typed;
    // The added record is written out and its lock released before the table is read back, and no
    // lock is carried into the next row.
    rt::db::area(1).commit();
    rt::db::area(1).unlockAll();
    Numbers expected = before;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(numbers("best"), expected) << c.typed;
  }
}

TEST_F(NewCase, AShownRecordWithoutANumberIsDeletedFirstAndACopyOfItEndsAtOnce) {
  // The tables are closed so that the row can be added and opened again with it. It follows the
  // three cases of the fixture and is therefore record 4.
  rt::db::closeAll();
  append("best", {{{"AUFTRNR", 0.0}, {"NAME", "Leer"}}});
  openCases();
  rt::db::area(1).goTo(4);
  Script script;
  // As a number "B 4601" is worth 0, which equals the number of the shown record. NeuVB takes that
  // for the case already shown and returns before it looks at the request for a copy.
  script.then(kPrompt, answer("B 4601"));
  NeuVB(nullptr, aData1, 350, 250);
  EXPECT_EQ(rt::db::area(1).recNo(), 4u);
  EXPECT_TRUE(rt::db::area(1).deleted());
  // NeuVB gives up the lock on the record it has just deleted, so that it does not outlast the
  // call.
  EXPECT_TRUE(rt::db::area(1).lockedRecords().empty());
  rt::db::closeAll();
  EXPECT_EQ(numbers("best"), Numbers({4711, 4500, 123456}));
}

TEST_F(NewCase, ARefusedBranchOffersTheKeyAgainUnderTheSameTitle) {
  std::string offered;
  newCase({{kPrompt, answer("998")},
           {kQuestion, press(kEsc)},
           {kPrompt, [&](QWidget& prompt) {
              offered = rt::gui::testing::find<QLineEdit>(prompt, "entry")->text().toStdString();
              press(kEsc)(prompt);
            }}});
  // The key comes back padded to six characters. After a taken or too long number the prompt is
  // blank instead.
  EXPECT_EQ(offered, "   998");
  EXPECT_EQ(titles.back(), kFirst);
}

TEST_F(NewCase, ANewCaseIsLockedWithItsDefaultsAndAnImageOfItsNumber) {
  ASSERT_EQ(newCase({{kPrompt, answer("4600")}}), 4600);
  rt::db::WorkArea& cases = rt::db::area(1);
  EXPECT_TRUE(cases.isLocked(cases.recNo()));
  EXPECT_EQ(stored("TODESURS"), "natürlicher Tod"_cp850);
  EXPECT_EQ(stored("STAATSAN"), "deutsch");
  EXPECT_EQ(stored("NAME"), "");
  const rt::Array& image = aData1.elements();
  // appendCase puts the number into the first element of the image, which was taken while the
  // record was blank. The defaults go into the record only, so TODESURS is filled there and still
  // empty in the image.
  EXPECT_EQ(image.at(position("AUFTRNR")).num(), 4600);
  EXPECT_EQ(rt::trim(image.at(position("TODESURS")).text()), "");
  // Only copyCase calls TTausBEST; a new case has nothing to hand over.
  EXPECT_TRUE(transfers.empty());
}

// Numbered, the new case is a case like any other: deleted at another
// station afterwards, the next save here is told so and writes nothing.
TEST_F(NewCase, ANewCaseDeletedLaterAtAnotherStationIsToldAtTheNextSave) {
  ASSERT_EQ(newCase({{kPrompt, answer("4600")}}), 4600);
  rt::db::WorkArea& cases = rt::db::area(1);
  const rt::db::RecNo record = cases.recNo();
  // The other station gives up if it cannot lock the record, so the lock kept since the new case
  // was made has to go first.
  cases.unlockAll();
  const tables::testing::OtherStation deleter([record] {
    rt::db::WorkArea& other = rt::db::area(99);
    if (!other.use("C:\\QIRA\\best", {.alias = "ANDERE"}) || !other.lock(record)) return false;
    other.goTo(record);
    other.deleteRecord();
    other.unlock(record);
    return true;
  });
  ASSERT_TRUE(deleter.holding());
  std::string told;
  Script script;
  script.then(kQuestion, [&told](QWidget& box) {
    told = static_cast<QMessageBox&>(box).text().toStdString();
    rt::gui::testing::press(box, rt::gui::kEnter);
  });
  // The save has to fail and also release the lock it took, which the last check confirms.
  EXPECT_FALSE(dialogs::Satzsp());
  EXPECT_TRUE(script.done());
  EXPECT_EQ(told, "Auftrag 4600 wurde an einer anderen Station gelöscht.");
  EXPECT_FALSE(cases.isLocked(record));
}

TEST_F(NewCase, ACopyTakesEveryFieldAndTheLinesUnderItsNumberAndLeavesTheSourceAsItWas) {
  rt::db::WorkArea& cases = rt::db::area(1);
  // The source is read before the copy is made, because afterwards the work area stands on the
  // copy.
  std::vector<Value> source;
  for (int field = 1; field <= cases.fieldCount(); ++field) source.push_back(cases.get(field));
  ASSERT_EQ(newCase({{kPrompt, answer("B 4601")}}), 4601);
  EXPECT_TRUE(cases.isLocked(cases.recNo()));
  for (int field = 1; field <= cases.fieldCount(); ++field) {
    const std::string name = cases.field(field).name;
    const Value copied = cases.get(field);
    if (name == "AUFTRNR")
      EXPECT_EQ(copied.num(), 4601);
    else if (name.starts_with("RECHB"))
      EXPECT_EQ(copied.num(), 0) << name;
    else
      EXPECT_TRUE(rt::valuesEqual(copied, source[static_cast<std::size_t>(field - 1)], true)) << name;
  }
  EXPECT_EQ(stored("NOTIZ"), "Urne\r\nim Familiengrab");
  // The image is that of the blank record the copy went into.
  EXPECT_EQ(aData1.elements().at(position("AUFTRNR")).num(), 0);
  EXPECT_EQ(rt::trim(aData1.elements().at(position("NAME")).text()), "");
  // One call with the argument 0, made while the table stood on the copy: copyCase returns to the
  // new record after appending the lines.
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_TRUE(transfers[0].argument.isNumber() && transfers[0].argument.num() == 0);
  EXPECT_EQ(transfers[0].shown, 4601);
  cases.commit();
  cases.unlockAll();
  rt::db::closeAll();
  EXPECT_EQ(numbers("best"), Numbers({4711, 4500, 123456, 4601}));
  // The source keeps its total of 100; only the copy has it set to zero.
  EXPECT_EQ(column("best", "RECHBETR1"), std::vector<std::string>({"100", "0", "0", "0"}));
  // Both lines of 4711 are appended under 4601 in their old order, and the line of 4500 is left
  // out.
  EXPECT_EQ(numbers("vv"), Numbers({4500, 4711, 4711, 4601, 4601}));
  EXPECT_EQ(column("vv", "VERSKZ"), std::vector<std::string>({"", "AOK", "KH1", "AOK", "KH1"}));
  EXPECT_EQ(numbers("auftr"), Numbers({4711, 4711, 4500, 4601, 4601}));
  EXPECT_EQ(column("auftr", "BEZEICH"), std::vector<std::string>({"Sarg", "Urne", "Blumen", "Sarg", "Urne"}));
  // The lines were gathered in scratch files with these prefixes, which are erased when copyCase
  // returns.
  EXPECT_FALSE(anyFile("ver2"));
  EXPECT_FALSE(anyFile("auf3"));
}

TEST_F(NewCase, OfTwoStationsAcceptingOneNumberOnlyOneKeepsIt) {
  // Declared out here so that the other station outlives the window step that starts it, and is
  // still there when this station tries to claim the number.
  std::unique_ptr<tables::testing::OtherStation> other;
  const int shown = newCase({{kPrompt, answer("7001")},
                             {kQuestion,
                              [&](QWidget& question) {
                                // While this station waits for its Yes, another one appends 7001.
                                other = std::make_unique<tables::testing::OtherStation>([] {
                                  rt::db::WorkArea& cases = rt::db::area(30);
                                  rt::db::OpenOptions options;
                                  options.alias = "ANDERE";
                                  if (!cases.use("C:\\QIRA\\best", options)) return false;
                                  cases.openIndex("C:\\QIRA\\xauftrnr");
                                  if (!cases.appendBlank()) return false;
                                  cases.put("AUFTRNR", Value(7001.0));
                                  cases.commit();
                                  cases.unlockAll();
                                  return true;
                                });
                                // 7001 has to be stored before Yes is clicked. NeuVB found the
                                // number free before it asked, so only the claim after the append
                                // can notice the other station.
                                ASSERT_TRUE(other->holding());
                                click("yes")(question);
                              }},
                             {kPrompt, press(kEsc)}});
  // The lost claim sends the table back to the shown case and the prompt returns with the title
  // for a taken number.
  EXPECT_EQ(shown, 4711);
  EXPECT_EQ(titles.back(), kTaken);
  other.reset();
  rt::db::closeAll();
  // 7001 appears once: the record this station had appended does not remain as a live case.
  EXPECT_EQ(numbers("best"), Numbers({4711, 4500, 123456, 7001}));
}

// A station killed at any write of a new case or of a copy leaves no live
// record without its number; the next station's new case works.
TEST_F(NewCase, KilledAtAnyWriteNoLiveRecordIsLeftWithoutItsNumber) {
  const Numbers there = numbers("best");
  // The state of the drive is kept once and restored before each attempt, so no attempt sees what
  // an earlier one left behind.
  keepDrive();
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy" : "new case");
    const int number = copy ? 4601 : 4600;
    // At each write of the record and well past it; at every tenth in the
    // lines of a copy that follow.
    std::size_t killAt = 1;
    // Goes 1, 2, 3 up to 30 and then 40, 50 and so on, until a run finishes before the chosen
    // write is reached.
    for (;; killAt += killAt < 30 ? 1 : 10) {
      SCOPED_TRACE("killed before write " + std::to_string(killAt));
      restoreDrive();
      const pid_t station = rt::db::testing::spawn(
          [&] {
            openCases();
            rt::db::testing::killBeforeChange(killAt);
            // The functions are called past the prompt, so the key is padded here: 4600 becomes "
            // 4600".
            const std::string key = rt::padLeft(std::to_string(number), 6);
            Value image;
            // A refused number ends with code 1, which the check for -1 below reports as a failure
            // instead of taking it for a kill.
            if (!(copy ? copyCase(key, 1, image) : appendCase(key, 1, image))) return 1;
            rt::db::closeAll();
            return 0;
          },
          std::chrono::seconds(60));
      const int code = rt::db::testing::exitCode(station);
      // Code 0 means the station finished all its writes before the kill was due, so there is
      // nothing further to cut.
      if (code == 0) break;
      ASSERT_EQ(code, -1);
      Numbers made = there;
      made.push_back(number);
      const Numbers found = numbers("best");
      EXPECT_TRUE(found == there || found == made) << ::testing::PrintToString(found);
      // If the killed station's case is already live, its number is taken and 4602 is tried.
      // Otherwise the same number must still be accepted at the first prompt, with no leftover in
      // its way.
      const int next = found == made ? 4602 : number;
      openCases();
      EXPECT_EQ(newCase({{kPrompt, answer(std::to_string(next))}}), next);
      rt::db::closeAll();
      EXPECT_EQ(numbers("best").back(), next);
      if (HasFailure()) return;
    }
    // Guards against a loop that ends at once and would pass without having killed anything.
    EXPECT_GT(killAt, 3u);
  }
}

// Cut off at any write, the copy is there with all its lines or not at all.
TEST_F(NewCase, CutAtAnyWriteACopyIsThereWithAllItsLinesOrNotAtAll) {
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"best", "vv", "auftr"});
  run.reset = [this] { restoreDrive(); };
  // The tables are opened inside the store, since each round starts from files that were just put
  // back.
  run.store = [this] {
    openCases();
    Value image;
    ASSERT_TRUE(copyCase("  4601", 1, image));
  };
  // Each write of the case record; every third among its lines.
  run.next = [](std::size_t cut) { return cut < 12 ? cut + 1 : cut + 3; };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 5u);
}

// A copy cut off at any write is told by what it had done, as a cut
// deletion is: each record it had appended to a table's count is named as
// given back, and one cut before it changed a table is told as not stored.
TEST_F(NewCase, ACopyCutOffNamesEveryRecordItHadAppended) {
  const char* const tables[] = {"best", "vv", "auftr"};
  // Each table's count as its header says it.
  const auto counts = [&tables] {
    // The count is four bytes from offset 4, lowest first: 3, 1, 0, 0 gives 3 + 256 = 259. The
    // highest byte is widened before the shift so that it cannot run into the sign of an int.
    std::vector<std::uint32_t> counted;
    for (const char* table : tables) {
      std::ifstream file(rt::db::tablePath(std::string("C:\\QIRA\\") + table), std::ios::binary);
      unsigned char header[8] = {};
      file.read(reinterpret_cast<char*>(header), sizeof header);
      counted.push_back(header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24);
    }
    return counted;
  };
  keepDrive();
  // Three records in each table. A copy cut after its case record and one insurance line could
  // leave 4, 4 and 3.
  const std::vector<std::uint32_t> before = counts();
  std::size_t appendsTold = 0;
  for (std::size_t cut = 1;; ++cut) {
    SCOPED_TRACE("cut before write " + std::to_string(cut));
    restoreDrive();
    const int code = rt::db::testing::exitCode(rt::db::testing::spawn(
        [&] {
          openCases();
          rt::db::testing::killBeforeChange(cut);
          Value image;
          if (!copyCase("  4601", 1, image)) return 1;
          rt::db::closeAll();
          return 0;
        },
        std::chrono::seconds(60)));
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    // Read before the stores are settled, because settling gives the appended records back and the
    // counts fall again.
    const std::vector<std::uint32_t> left = counts();
    std::vector<rt::db::StoreTakenBack> told;
    // The observer writes into a list that lives for this round only, so the earlier one is put
    // back right after settling.
    const rt::db::StoreTakenBackObserver apart =
        rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack& back) { told.push_back(back); });
    rt::db::settleStores();
    rt::db::setStoreTakenBack(apart);
    rt::db::closeAll();
    ASSERT_LE(told.size(), 1u);
    // Cut after the store was whole: nothing to take back.
    if (told.empty()) continue;
    // Giving back the records has to return every count to its old value, not merely hide the
    // extra records.
    EXPECT_EQ(counts(), before);
    for (std::size_t n = 0; n < std::size(tables); ++n) {
      // A table whose count had not grown at the cut need not be named.
      if (left[n] <= before[n]) continue;
      // The backslash in front makes the whole file name match, not just the end of a longer one.
      const std::string name = "\\" + rt::upper(tables[n]) + ".DBF";
      const auto named = std::find_if(told[0].records.begin(), told[0].records.end(),
                                      [&name](const auto& table) { return rt::upper(table.first).ends_with(name); });
      ASSERT_NE(named, told[0].records.end()) << tables[n];
      // At least as many as the header showed; the report may name more than had reached the
      // count.
      EXPECT_GE(named->second, left[n] - before[n]) << tables[n];
      ++appendsTold;
    }
    if (HasFailure()) return;
  }
  // Without this the test would also pass if no cut had ever fallen after an append.
  EXPECT_GT(appendsTold, 0u);
}

// Lines whose case was removed stay under its number until the check run
// names them; a new case under that number would take them over.
TEST_F(NewCase, ANumberThatStillHasLinesIsRefusedNamingThem) {
  // These settings name the fields leftLines adds up. The fixture leaves them unset because its
  // own lines carry no amounts.
  rt::memvars().set("b_g", "betrag");
  rt::memvars().set("b_b_g", "bez_betrag");
  rt::db::closeAll();
  // For 4800 the sums are 9000.00 + 704.83 = 9704.83 and 408.01. The line of 4801 has no payment,
  // so its message leaves that part out.
  append("auftr", {{{"AUFTRNR", 4800.0}, {"BETRAG", 9000.0}}, {{"AUFTRNR", 4800.0}, {"BETRAG", 704.83}}});
  append("vv", {{{"AUFTRNR", 4800.0}, {"BEZ_BETRAG", 408.01}}, {{"AUFTRNR", 4801.0}}});
  openCases();
  const struct {
    const char* typed;
    std::string told;
  } cases[] = {
      {"4800",
       "Unter der Nummer 4800 stehen noch Zeilen eines entfernten Auftrags:\n2 Rechnungszeilen über 9704.83\n"
       "1 Versicherungszeile, Zahlungen über 408.01\n"
       "Ein neuer Auftrag darf sie nicht übernehmen. Bitte eine andere Nummer wählen."},
      {"B 4801",
       "Unter der Nummer 4801 stehen noch Zeilen eines entfernten Auftrags:\n1 Versicherungszeile\n"
       "Ein neuer Auftrag darf sie nicht übernehmen. Bitte eine andere Nummer wählen."},
  };
  // A copy is refused like a new case, because the lines are looked for before NeuVB decides
  // between the two.
  for (const auto& c : cases) {
    std::string told;
    EXPECT_EQ(newCase({{kPrompt, answer(c.typed)},
                       {kQuestion,
                        [&](QWidget& box) {
                          rt::gui::testing::hesitate();
                          told = static_cast<QMessageBox&>(box).text().toStdString();
                          click("ok")(box);
                        }},
                       {kPrompt, press(kEsc)}}),
              4711)
        << c.typed;
    EXPECT_EQ(told, c.told) << c.typed;
    EXPECT_EQ(titles.back(), kTaken) << c.typed;
  }
  rt::db::closeAll();
  EXPECT_EQ(numbers("best"), Numbers({4711, 4500, 123456}));
  // The lines keep their numbers and none are added; a refusal changes nothing in the tables.
  EXPECT_EQ(numbers("vv"), Numbers({4500, 4711, 4711, 4800, 4801}));
}

TEST_F(NewCase, TheBranchDigitsComeFromTheHeadOfficeSettings) {
  struct Case {
    const char* transfer;
    const char* digits;
  };
  // The directory is trimmed on the right, put in capitals and looked for inside each branch's
  // path, so "ba" is enough for BA. "T:\QIRA\" fits both branches and the first one in the
  // settings, QZ, wins. An empty directory, or one on another drive, matches no branch and allows
  // all ten digits.
  const Case cases[] = {{"T:\\QIRA\\BA\\", "45"}, {"ba", "45"},       {"T:\\QIRA\\QZ\\  ", "0123"},
                        {"T:\\QIRA\\", "0123"},   {"", "0123456789"}, {"C:\\QIRA\\QZ\\", "0123456789"}};
  for (const Case& c : cases) EXPECT_EQ(branchDigits(c.transfer), c.digits) << c.transfer;
  // With no branch listed in the settings, even a directory that matched before allows every
  // digit.
  root_.write("C/QIRA/ZENTRALE.INI", "Freigabe=\\\\zentrale\\qira\r\n");
  EXPECT_EQ(branchDigits("T:\\QIRA\\BA\\"), "0123456789");
}

}  // namespace
}  // namespace caseops
