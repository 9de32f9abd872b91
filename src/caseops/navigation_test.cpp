/*
 * Tests the moves through the case table, the index check, a table damaged under the open form,
 * and the question that ends the program. The moves are called by name through the routine
 * registry, while the form tests click and type in the form and answer its boxes with queued
 * steps. Saves are counted through the list of recorded changes, which shows whether leaving the
 * form stored the case once, or not at all.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <vector>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "dialogs/window_value.h"
#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/paths.h"
#include "shell/settings.h"

namespace caseops {
namespace {

using rt::Value;

// Stands for the end of the table in the expectations; record numbers start at 1, so 0 is free for
// it.
constexpr rt::db::RecNo kEnd = 0;

class Navigation : public testing::CaseOpsTest {
 protected:
  static rt::db::RecNo shown() { return rt::db::area(1).eof() ? kEnd : rt::db::area(1).recNo(); }
  // One past the last record puts the area at its end, which shown() turns back into kEnd.
  static void standOn(rt::db::RecNo record) {
    rt::db::WorkArea& cases = rt::db::area(1);
    cases.goTo(record == kEnd ? cases.lastRec() + 1 : record);
  }
  static void move(const char* routine) { rt::expr::routines().call(routine); }
};

TEST_F(Navigation, MovesFollowTheCaseNumberOrderAndStopAtBothEnds) {
  struct Case {
    const char* routine;
    rt::db::RecNo from;
    rt::db::RecNo to;
  };
  // Records 1 to 3 hold the cases 300, 100 and 200.
  const Case cases[] = {
      {"ZumAnfang", 1, 2},  {"ZumAnfang", kEnd, 2}, {"Zurueck", 1, 3},         {"Zurueck", 2, 2},
      {"Vorwaerts", 2, 3},  {"Vorwaerts", 1, 1},    {"Vorwaerts", kEnd, kEnd}, {"ZumEnde", 2, 1},
      {"ZumEnde", kEnd, 1}, {"VorSkip", 3, 1},      {"VorSkip", 1, 1},
  };
  // By case number the records run 2, 3, 1. Vorwaerts from 3 therefore reaches 1. From 1 the step
  // runs off the end, and VorSkip goes back to the last case, which is 1 again.
  append("best", {{{"AUFTRNR", 300.0}}, {{"AUFTRNR", 100.0}}, {{"AUFTRNR", 200.0}}});
  openCases();
  for (const Case& c : cases) {
    standOn(c.from);
    // At the end there is no record to lock.
    if (c.from != kEnd) {
      ASSERT_TRUE(rt::db::area(1).lock());  // as the form's save step leaves it
    }
    move(c.routine);
    EXPECT_EQ(shown(), c.to) << c.routine << " from " << c.from;
    // The forward step alone leaves the lock to the routine that calls it.
    EXPECT_EQ(rt::db::area(1).lockedRecords().empty(), std::string_view(c.routine) != "VorSkip")
        << c.routine << " from " << c.from;
    // Removes the lock that VorSkip left, so that the next row starts without one.
    rt::db::area(1).unlockAll();
  }
}

// The area is at its end from the start. leaveShown returns there before it could delete, and
// VorSkip before it steps.
TEST_F(Navigation, OnAnEmptyTableEveryMoveEndsAtTheEnd) {
  openCases();
  for (const char* routine : {"ZumAnfang", "Zurueck", "Vorwaerts", "ZumEnde", "VorSkip"}) {
    move(routine);
    EXPECT_EQ(shown(), kEnd) << routine;
  }
}

TEST_F(Navigation, AnyMoveDeletesAShownRecordWithoutACaseNumber) {
  const char* const routines[] = {"ZumAnfang", "Zurueck", "Vorwaerts", "ZumEnde"};
  const double shownNumbers[] = {0, -1, 1};
  append("best", {{{"AUFTRNR", 500.0}}});
  // Twelve records after the 500, numbered 0, -1, 1 in turn: records 2 to 4 serve the first
  // routine, 5 to 7 the second, and so on to 13.
  for (std::size_t i = 0; i < std::size(routines) * std::size(shownNumbers); ++i)
    append("best", {{{"AUFTRNR", shownNumbers[i % std::size(shownNumbers)]}}});
  openCases();
  rt::db::RecNo record = 1;
  for (const char* routine : routines) {
    for (double number : shownNumbers) {
      standOn(++record);
      ASSERT_TRUE(rt::db::area(1).lock());
      move(routine);
      // The move has left the record, so the test goes back to it to read its mark.
      rt::db::area(1).goTo(record);
      EXPECT_EQ(rt::db::area(1).deleted(), number <= 0) << routine << " on " << number;
    }
  }
  // The eight records with 0 or -1 are gone; the 500 and the 1 of each routine remain, in record
  // order.
  EXPECT_EQ(numbers("best"), std::vector<int>({500, 1, 1, 1, 1}));
}

TEST_F(Navigation, IsIndexUniqueLeavesOrderAndRecordAsTheyWere) {
  struct Case {
    int order;
    const char* key;
    bool unique;
  };
  // Order 1 takes the number padded to six places, order 2 the name in capitals, so MEIER finds
  // Meier. True means that the key is not in the index yet.
  const Case cases[] = {{1, "  4711", false}, {1, "  4713", true}, {2, "MEIER", false}, {2, "MUELLER", true}};
  append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}, {{"AUFTRNR", 4712.0}, {"NAME", "Schulze"}}});
  openCases();
  // Once from a record and once from the end, since the seek moves the pointer and both positions
  // must be restored.
  for (rt::db::RecNo record : {rt::db::RecNo{2}, kEnd}) {
    for (const Case& c : cases) {
      standOn(record);
      EXPECT_EQ(IsIndexUnique(c.order, Value(c.key)), c.unique) << c.key;
      EXPECT_EQ(rt::db::area(1).order(), 1) << c.key;
      EXPECT_EQ(shown(), record) << c.key;
    }
  }
}

// Another program copies a shorter table of cases over the one the form
// shows, as a restore of an old copy does: the move to the last case meets a
// record number past the copy's end, and the error box tells the damaged
// table by the drive path the clerk knows; No ends the program.
TEST_F(Navigation, ACaseTableReplacedByAShorterCopyUnderTheFormIsToldAsDamaged) {
  // Rows for all numbers from the first to the last, both included.
  const auto cases = [](int from, int to) {
    std::vector<tables::Record> rows;
    for (int number = from; number <= to; ++number) rows.push_back({{"AUFTRNR", double(number)}});
    return rows;
  };
  // The ten cases are copied away before thirty more are added, so the copy is an earlier and
  // shorter state of the same table.
  append("best", cases(1, 10));
  const std::filesystem::path table = rt::os::hostPath("C:\\QIRA\\best.dbf");
  const std::filesystem::path shorter = drive() / "kurz.dbf";
  std::filesystem::copy_file(table, shorter);
  append("best", cases(11, 40));
  openCases();
  rt::db::area(1).goTo(35);
  std::string told;
  EXPECT_THROW(runForm(
                   [&](QWidget& form) {
                     click(form, "next");
                     click(form, "next");
                     // The copy is made by another process while the form keeps its table open.
                     // Exit code 0 shows that it went through before the form is asked to move.
                     ASSERT_EQ(rt::db::testing::exitCode(rt::db::testing::spawn([&] {
                                 std::filesystem::copy_file(shorter, table,
                                                            std::filesystem::copy_options::overwrite_existing);
                                 return 0;
                               })),
                               0);
                     // The last case is record 40, but the file now ends after 10, so reading it
                     // fails.
                     click(form, "last");
                   },
                   {{"messageBox",
                     [&](QWidget& box) {
                       // The text is taken before No is pressed, as the box goes away with the
                       // answer.
                       told = static_cast<QMessageBox&>(box).text().toStdString();
                       click("no")(box);
                     }}}),
               rt::ProgramEnd);
  // Carriage returns are dropped so that plain line breaks can be compared, and the text from the
  // list of callers onward is left out.
  std::erase(told, '\r');
  EXPECT_EQ(told.substr(0, told.find("aufgerufen von:")),
            "Fehlerart: Datenfehler: Tabelle beschädigt: Satz 40 fehlt, die Datei hat nur 10 Sätze\n"
            "in Operation: READ\nin Thread: 1\nDatei: C:\\QIRA\\" +
                table.filename().string() + "\n");
}

class EndQuestion : public testing::CaseOpsTest {
 protected:
  EndQuestion() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}});
    openCases();
    firstName_ = position("VORNAME");
    // Blanks serve as a mark: the form's leaving sequence puts the case number on F9, so the tests
    // can tell whether it ran.
    rt::console::setFunctionKey(9, "      ");
  }

  // The form with a first name typed, then closed; the question's answers in turn.
  void closeForm(const std::vector<Step>& answers) {
    // Each answer waits for a message box of its own, in the order given; a test that cancels
    // first needs a second one.
    std::vector<std::pair<std::string, Step>> later;
    for (const Step& step : answers) later.emplace_back("messageBox", step);
    runForm([](QWidget& form) { typeInto(form, 6, "Anna"); }, later);
  }

  // Reads the first name from the state after the given change; asking for a change that was not
  // recorded throws.
  std::string recordedFirstName(std::size_t change) const {
    return rt::trim(changes.at(change).after.at(firstName_).text());
  }

  std::size_t firstName_ = 0;
};

TEST_F(EndQuestion, YesSavesTheCaseStoresItAsTheLastAndEndsTheProgram) {
  std::string title, text;
  EXPECT_THROW(closeForm({[&](QWidget& box) {
                 title = box.windowTitle().toStdString();
                 text = qobject_cast<QMessageBox*>(&box)->text().toStdString();
                 click("yes")(box);
               }}),
               rt::ProgramEnd);
  EXPECT_EQ(title, "Programm sofort beenden.");
  EXPECT_EQ(text, "Bestätigen mit J?");
  // One change means that AppQuit saved the case and nothing saved it a second time on the way
  // out.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(recordedFirstName(0), "Anna");
  // The number is stored padded to six places.
  EXPECT_EQ(settingsPubAuf(), "  4711");
  EXPECT_FALSE(rt::db::area(1).isOpen());
  // The leaving sequence of the form did not run.
  EXPECT_EQ(rt::console::functionKeyText(rt::console::key::f(9)), "      ");
}

TEST_F(EndQuestion, NoLeavesThroughTheFormsLeavingSequenceWhichSavesOnce) {
  // "n" typed with its Enter in one motion, or with a pause, is No, never the default Yes.
  const Step answers[] = {click("no"),
                          [](QWidget& box) {
                            rt::gui::testing::press(box, {'n', rt::gui::kEnter});
                          },
                          [](QWidget& box) {
                            rt::gui::testing::press(box, 'n');
                            rt::gui::testing::hesitate();
                            rt::gui::testing::press(box, rt::gui::kEnter);
                          }};
  for (const Step& answer : answers) {
    // The changes of the previous answer would otherwise be counted again.
    changes.clear();
    closeForm({answer});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(recordedFirstName(0), "Anna");
    EXPECT_EQ(settingsPubAuf(), "  4711");
    // Here the leaving sequence did run, so the blanks have given way to the number, and the
    // tables are still open, unlike after Yes.
    EXPECT_EQ(rt::console::functionKeyText(rt::console::key::f(9)), "  4711");
    EXPECT_TRUE(rt::db::area(1).isOpen());
  }
}

TEST_F(EndQuestion, CancelKeepsTheFormOpenAndSavesNothing) {
  // No run yields 99 changes, so the check below fails if the step was never reached.
  std::size_t changesAfterCancel = 99;
  closeForm({[&](QWidget& box) {
               click("cancel")(box);
               changesAfterCancel = changes.size();
               // The form is still there to be closed once more.
               auto* form = qobject_cast<rt::gui::Dialog*>(dialogs::windowOf(rt::memvars().get("oCB")));
               ASSERT_NE(form, nullptr);
               // The close is posted because the first question is still being answered at this
               // point; it brings up the second one, which No then answers.
               form->postClose();
             },
             click("no")});
  EXPECT_EQ(changesAfterCancel, 0u);
  // The one save comes from the No; the cancelled attempt added none.
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace caseops
