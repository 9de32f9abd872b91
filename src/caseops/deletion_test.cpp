/*
 * Deletes case or contract 4711 from filled tables and checks which records survive in both table
 * sets. The fixture gives the two sets the same numbers, so a deletion that strays into the wrong
 * set is seen. The answer to the question is queued in a script before Loeschen runs, because the
 * call does not return until it is answered. The last test goes past the question: it calls
 * deleteHeldCase itself and cuts the store at its writes.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <memory>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/core/error.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "tables/tables_testing.h"

namespace caseops {
namespace {

using Numbers = std::vector<int>;

// Three records for each number, in falling order, so that a test also sees whether the survivors
// kept their order.
const Numbers kTriples = {4712, 4712, 4712, 4711, 4711, 4711, 4710, 4710, 4710};
const Numbers kOtherTriples = {4712, 4712, 4712, 4710, 4710, 4710};
// 4711 has two lines, so a deletion that stopped after the first match would show.
const Numbers kLines = {4710, 4711, 4711, 4712};
// Serves for the case tables too, where 4710 and 4712 likewise remain once 4711 is gone.
const Numbers kOtherLines = {4710, 4712};

// Case 4711 between two others, with lines and pending triples of all three,
// in the case set and in the pre-need set.
class Deletion : public testing::CaseOpsTest {
 protected:
  // tvv and tauftr are filled once, since both sets use the same two tables; the other tables
  // exist once per set.
  Deletion() {
    for (const char* table : {"best", "vbest"}) append(table, rows({4710, 4711, 4712}));
    for (const char* table : {"vv", "vvv", "auftr", "vauftr"}) append(table, rows(kLines));
    for (const char* table : {"tvv", "tauftr", "tbest", "tvbest"}) append(table, rows(kTriples));
  }

  static std::vector<tables::Record> rows(const Numbers& numbers) {
    std::vector<tables::Record> records;
    for (int number : numbers) records.push_back({{"AUFTRNR", static_cast<double>(number)}});
    return records;
  }

  // Deletes the shown case 4711 with the answer given to the question.
  void deleteCase(bool preNeed, const Step& answer) {
    openCases(preNeed);
    // Record 2 holds 4711, the second number appended. Pointer and number must name the same case:
    // Loeschen deletes the current record of the case area, but finds lines and triples by the
    // number it is given.
    rt::db::area(1).goTo(2);
    Script script;
    script.then("messageBox", answer);
    Loeschen(nullptr, 4711);
  }

  // Every table of both sets, deleted records left out.
  std::vector<Numbers> everything() {
    std::vector<Numbers> tables;
    for (const char* table : {"best", "vv", "auftr", "tbest", "tvv", "tauftr", "vbest", "vvv", "vauftr", "tvbest"})
      tables.push_back(numbers(table));
    return tables;
  }
};

// One button pressed on one table set, with the numbers expected to remain afterwards.
struct Answer {
  friend void PrintTo(const Answer& answer, std::ostream* out) {
    *out << (answer.preNeed ? "vbest " : "best ") << answer.button;
  }

  bool preNeed;
  const char* button;
  Numbers lines;        // vv and auftr, or vvv and vauftr
  Numbers lineTriples;  // tvv and tauftr
};

class DeletionAnswer : public Deletion, public ::testing::WithParamInterface<Answer> {};

TEST_P(DeletionAnswer, YesTakesTheLinesNoTheCaseAloneBothItsPendingTriples) {
  const Answer& c = GetParam();
  deleteCase(c.preNeed, click(c.button));
  // Loeschen ends with the case area selected and does not move on, so the deleted record 2 is
  // still the current one.
  EXPECT_EQ(rt::db::selected(), 1);
  EXPECT_EQ(rt::db::area(1).recNo(), 2u);
  EXPECT_TRUE(rt::db::area(1).deleted());
  EXPECT_FALSE(rt::db::area(11).isOpen());
  // Yes unlocks each line right after marking it deleted, and No locks none, so no line lock may
  // remain either way.
  EXPECT_TRUE(rt::db::area(2).lockedRecords().empty());
  EXPECT_TRUE(rt::db::area(3).lockedRecords().empty());
  rt::db::closeAll();
  EXPECT_EQ(numbers(c.preNeed ? "vbest" : "best"), kOtherLines);
  EXPECT_EQ(numbers(c.preNeed ? "vvv" : "vv"), c.lines);
  EXPECT_EQ(numbers(c.preNeed ? "vauftr" : "auftr"), c.lines);
  // The case's triples are gone from the file, the others stay in their order.
  EXPECT_EQ(column(c.preNeed ? "tvbest" : "tbest", "AUFTRNR").size(), kOtherTriples.size());
  EXPECT_EQ(numbers(c.preNeed ? "tvbest" : "tbest"), kOtherTriples);
  // For a contract both tables keep all nine records even after Yes: the 4711 in them belongs to
  // the case of the same number, and deleteHeldCase takes tvbest alone.
  EXPECT_EQ(numbers("tvv"), c.lineTriples);
  EXPECT_EQ(numbers("tauftr"), c.lineTriples);
  // The other set is not touched.
  EXPECT_EQ(numbers(c.preNeed ? "best" : "vbest"), Numbers({4710, 4711, 4712}));
  EXPECT_EQ(numbers(c.preNeed ? "tbest" : "tvbest"), kTriples);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletionAnswer,
                         ::testing::Values(Answer{false, "yes", kOtherLines, kOtherTriples},
                                           Answer{false, "no", kLines, kTriples},
                                           Answer{true, "yes", kOtherLines, kTriples},
                                           Answer{true, "no", kLines, kTriples}),
                         [](const auto& info) {
                           return std::string(info.param.preNeed ? "PreNeed" : "Case") +
                                  (std::string_view(info.param.button) == "yes" ? "Yes" : "No");
                         });

// The question's default is Abbrechen: a letter typed with its Enter in one
// motion answers by the letter, as one typed with a pause does.
struct KeyAnswer {
  friend void PrintTo(const KeyAnswer& answer, std::ostream* out) {
    *out << static_cast<char>(answer.key) << (answer.hesitating ? " with a pause" : " in one motion");
  }

  int key;
  // True puts a pause between the letter and Enter.
  bool hesitating;
  Numbers lines;
};

class DeletionByKeys : public Deletion, public ::testing::WithParamInterface<KeyAnswer> {};

TEST_P(DeletionByKeys, ALetterTypedWithItsEnterAnswersByTheLetter) {
  const KeyAnswer& c = GetParam();
  deleteCase(false, [&](QWidget& box) {
    rt::gui::testing::press(box, c.key);
    if (c.hesitating) rt::gui::testing::hesitate();
    rt::gui::testing::press(box, rt::gui::kEnter);
  });
  rt::db::closeAll();
  // The case goes with j and with n alike, so a letter lost to the default button would show here
  // as a case still present. The lines then tell the two answers apart.
  EXPECT_EQ(numbers("best"), kOtherLines);
  EXPECT_EQ(numbers("auftr"), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Keys, DeletionByKeys,
                         ::testing::Values(KeyAnswer{'j', false, kOtherLines}, KeyAnswer{'j', true, kOtherLines},
                                           KeyAnswer{'n', false, kLines}));

// Enter is tried on a case and Esc on a contract, and both sets are compared as a whole at the
// end.
TEST_F(Deletion, CancelAndEscChangeNothing) {
  const std::vector<Numbers> before = everything();
  std::string title, text;
  deleteCase(false, [&](QWidget& box) {
    title = box.windowTitle().toStdString();
    text = qobject_cast<QMessageBox*>(&box)->text().toStdString();
    // Cancel is the button Enter presses.
    press(rt::gui::kEnter)(box);
  });
  // The number is padded to six places, so 4711 brings two blanks of its own after the one in the
  // text.
  EXPECT_EQ(title, "Gesamt-Auftrag   4711 löschen?:<JA>");
  EXPECT_EQ(text, "ohne Vers + Rechn.: <NEIN>");
  deleteCase(true, press(rt::gui::kEsc));
  // Cancel returns before Satzsp is called, so the record must not have been locked.
  EXPECT_FALSE(rt::db::area(1).isLocked(2));
  rt::db::closeAll();
  EXPECT_EQ(everything(), before);
}

TEST_F(Deletion, ACaseAnotherStationHoldsLosesNothingBeforeItIsReleased) {
  auto other = std::make_unique<tables::testing::OtherStation>([] {
    rt::db::WorkArea& cases = rt::db::area(1);
    return cases.use("C:\\QIRA\\best") && cases.lock(2);
  });
  ASSERT_TRUE(other->holding());
  std::vector<Numbers> whileHeld;
  openCases();
  rt::db::area(1).goTo(2);
  Script script(std::chrono::seconds(10));
  // The order inside the second step matters: the tables are read while the hold still stands,
  // then the other station lets go, and only then does Enter let the deletion go on.
  script.then("messageBox", click("yes")).then("messageWindow", [&](QWidget& message) {
    whileHeld = everything();
    other.reset();
    press(rt::gui::kEnter)(message);
  });
  const std::vector<Numbers> before = everything();
  Loeschen(nullptr, 4711);
  EXPECT_EQ(whileHeld, before);
  rt::db::closeAll();
  EXPECT_EQ(numbers("best"), kOtherLines);
  EXPECT_EQ(numbers("vv"), kOtherLines);
  EXPECT_EQ(numbers("tbest"), kOtherTriples);
}

// The triple appended here is 0, 4711, 4711. The purge is asked about the after record, so a match
// there must take all three; comparing record by record would leave the one with 0 behind.
TEST_F(Deletion, ANewCasesTripleGoesWholeWithItsBlankBeforeImage) {
  append("tbest", rows({0, 4711, 4711}));
  append("tvv", rows({0, 4711, 4711}));
  deleteCase(false, click("yes"));
  rt::db::closeAll();
  EXPECT_EQ(numbers("tbest"), kOtherTriples);
  EXPECT_EQ(numbers("tvv"), kOtherTriples);
}

TEST_F(Deletion, ATrackingTableHeldElsewhereAndANoDeleteNothing) {
  // tauftr is the last of the three tracking tables to be taken, so the lines, tbest and tvv are
  // already held when it is refused. Giving up at that point must still leave them whole.
  tables::testing::OtherStation other([] {
    rt::db::OpenOptions options;
    options.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\tauftr", options);
  });
  ASSERT_TRUE(other.holding());
  // The held table itself cannot be read meanwhile.
  const auto unheld = [this] {
    return std::vector<Numbers>{numbers("best"), numbers("vv"), numbers("auftr"), numbers("tbest"), numbers("tvv")};
  };
  const std::vector<Numbers> before = unheld();
  openCases();
  rt::db::area(1).goTo(2);
  Script script(std::chrono::seconds(20));
  script.then("messageBox", click("yes"));
  // Typed ahead for the text console, as Loeschen is still running when the N is needed. The
  // purges are built before storeWhole starts, so the ProgramEnd comes before the first deletion.
  console_.hesitate().type("N");
  EXPECT_THROW(Loeschen(nullptr, 4711), rt::ProgramEnd);
  rt::db::closeAll();
  EXPECT_EQ(unheld(), before);
}

// Cut off at any write, the case goes with its lines and its triples or
// stays with them; a contract likewise.
TEST_F(Deletion, CutAtAnyWriteTheCaseGoesWholeOrStaysWhole) {
  // Keeps the tables as the fixture filled them; the reset of a run brings this state back.
  keepDrive();
  const struct {
    bool preNeed;
    std::vector<std::string> tables;
  } sets[] = {{false, {"best", "vv", "auftr", "tbest", "tvv", "tauftr"}}, {true, {"vbest", "vvv", "vauftr", "tvbest"}}};
  for (const auto& set : sets) {
    SCOPED_TRACE(set.tables.front());
    rt::db::testing::CutStore run;
    run.tables = tables::testing::watched(set.tables);
    run.reset = [this] { restoreDrive(); };
    // Does by hand what Loeschen does before the deletion: deleteHeldCase expects the case to be
    // the current record and already locked by its caller.
    run.store = [this, &set] {
      openCases(set.preNeed);
      rt::db::area(1).goTo(2);
      ASSERT_TRUE(rt::db::area(1).lock());
      ASSERT_TRUE(deleteHeldCase(4711, true, set.preNeed));
    };
    // The lower bound keeps a store that hardly wrote anything from passing as proof.
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 6u);
    // An ASSERT inside the lambda leaves just the lambda, so the loop has to look for a failure
    // itself before it goes on to the contracts.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace caseops
