/*
 * Drives the evaluation page through RadCheck and checks what it counts, what it keeps in its
 * fields and what it leaves on the table. Each test opens a table and hands runRadCheck a step
 * that types or presses keys, with further steps for the count window or message boxes that
 * follow. counted() notes each number in counts, and visible() walks the table, so it shows the
 * filter that the last count left. visible() also moves the table to its end, so checks on the
 * current record come before it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <fstream>
#include <sstream>

#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/paths.h"

namespace questionnaire {
namespace {

using rt::gui::testing::find;
using rt::gui::testing::press;
using testing::choose;
using testing::shown;
using testing::typeInto;

class EvaluationPage : public testing::QuestionnaireTest {
 protected:
  // Cases of 2001, one of this year and one without a talk date, with the
  // pre-need contracts the same.
  EvaluationPage() {
    // Case 1 starts at 8.00 and case 2 at 9.00, so a start time tells them apart; case 5 has no
    // content and reads as zero times and an empty date.
    const std::vector<std::pair<double, std::string>> cases = {
        {1, "~0020000 8.0010.0003.03.2001"},
        {2, "~0020000 9.0011.0004.04.2001"},
        {3, "~0020000 9.0011.0005.05.2024"},
        {4, "~0020000 9.0011.00  .  .    "},
        {5, ""},
    };
    for (const char* table : {"best", "vbest"})
      for (const auto& [number, sonst1] : cases) append(table, {{{"AUFTRNR", number}, {"SONST1", sonst1}}});
  }

  // The count window's number, noted; Enter closes it.
  Step counted() {
    return [this](QWidget& window) {
      counts.push_back(rt::trim(find<rt::gui::EntryField>(window, "nCount")->editBuffer()));
      press(window, rt::gui::kEnter);
    };
  }
  // The numbers of the records the table of area 1 shows from its top.
  static std::vector<double> visible() {
    std::vector<double> numbers;
    rt::db::WorkArea& cases = rt::db::area(1);
    for (cases.goTop(); !cases.eof(); cases.skip()) numbers.push_back(cases.get("AUFTRNR").num());
    return numbers;
  }

  std::vector<std::string> counts;
};

// With no answer asked the count is 0, yet the filter still takes the times and dates, so cases 1
// and 2 of 2001 remain visible.
TEST_F(EvaluationPage, CountingAtOnceSearchesTheOpeningWindowsForNoCriterion) {
  openTable("best", true);
  runRadCheck(
      [](QWidget& page) {
        for (const char* none : {"nG1_0", "nG2_0", "nG3_0", "nG4_0", "nG5_0", "nG6_0"})
          EXPECT_TRUE(find<QAbstractButton>(page, none)->isChecked()) << none;
        press(page, rt::gui::alt('Z'));
        // Runs the posted count now, so the fields are read after it and not before.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown(page, "nAnf"), " 0.00");
        EXPECT_EQ(shown(page, "nEnd"), "24.00");
        EXPECT_EQ(shown(page, "dDat1"), "01.01.2001");
        EXPECT_EQ(shown(page, "dDat2"), "31.12.2001");
      },
      {{"countWindow", counted()}});
  EXPECT_EQ(counts, std::vector<std::string>{"0"});
  EXPECT_EQ(visible(), (std::vector<double>{1, 2}));
}

// Typing 8,3 means 8.30 and drops case 1. With both dates empty only cases without a date fit: 4
// and 5 are visible, but only 4 has the asked answer. An empty last date beside the first date
// 01.01.2001 leaves no date that fits.
TEST_F(EvaluationPage, TheFieldsAreTakenAtEachCountAndShownAsTaken) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<std::pair<const char*, const char*>> shownAfter;
    const char* counted;
    std::vector<double> visible;
  };
  const Case cases[] = {
      {"as opened", {}, {}, "2", {1, 2}},
      {"a time with a comma", {{"nAnf", "8,3"}}, {{"nAnf", " 8.30"}}, "1", {2}},
      {"up to the end of the day", {{"nAnf", "9"}, {"nEnd", "24"}}, {{"nEnd", "24.00"}}, "1", {2}},
      {"a day and month", {{"dDat1", "1.3."}, {"dDat2", "31.12.2024"}}, {{"dDat1", "01.03.2024"}}, "1", {3}},
      {"no dates", {{"dDat1", ""}, {"dDat2", ""}}, {{"dDat1", ""}, {"dDat2", ""}}, "1", {4, 5}},
      {"no last date", {{"dDat2", ""}}, {{"dDat2", ""}}, "0", {}},
  };
  openTable("best", true);
  for (const Case& c : cases) {
    // The page is opened anew for each case on the same table; the count clears the earlier filter
    // itself.
    counts.clear();
    runRadCheck(
        [&c](QWidget& page) {
          choose(page, "nG2_2");
          for (const auto& [entry, text] : c.typed) typeInto(page, entry, text);
          rt::gui::testing::click(*find<QAbstractButton>(page, "zaehle"));
          for (const auto& [entry, text] : c.shownAfter) EXPECT_EQ(shown(page, entry), text) << c.name;
        },
        {{"countWindow", counted()}});
    EXPECT_EQ(counts, std::vector<std::string>{c.counted}) << c.name;
    EXPECT_EQ(visible(), c.visible) << c.name;
  }
}

// 100 is no time, so the first count stops at a message. Once nEnd is mended to 18:45, the bad
// date stops the second.
TEST_F(EvaluationPage, ATimeOrDateThatCannotBeReadCountsNothingAndStaysToBeMended) {
  openTable("best", true);
  std::string told;
  runRadCheck(
      [](QWidget& page) {
        choose(page, "nG2_2");
        typeInto(page, "nEnd", "100");
        press(page, rt::gui::alt('Z'));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown(page, "nEnd"), "100");
        typeInto(page, "nEnd", "18:45");
        typeInto(page, "dDat1", "31.02.2024");
        press(page, rt::gui::alt('Z'));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown(page, "dDat1"), "31.02.2024");
      },
      {{"messageBox",
        [&told](QWidget& box) {
          rt::gui::testing::hesitate();
          told += static_cast<QMessageBox&>(box).text().toStdString();
          press(box, rt::gui::kEnter);
        }},
       {"messageBox", [&told](QWidget& box) {
          rt::gui::testing::hesitate();
          told += static_cast<QMessageBox&>(box).text().toStdString();
          press(box, rt::gui::kEnter);
        }}});
  EXPECT_NE(told.find("bis: 100 ist keine gültige Uhrzeit"), std::string::npos) << told;
  EXPECT_NE(told.find("Dat1: 31.02.2024 ist kein gültiges Datum."), std::string::npos) << told;
  EXPECT_EQ(rt::db::area(1).filterText(), "");
  // A count would have left the table at its end, so standing on the first record shows that none
  // ran.
  EXPECT_EQ(rt::db::area(1).get("AUFTRNR").num(), 1);
}

TEST_F(EvaluationPage, EscRightAwayLeavesTheTableAtItsFirstRecordAndCountingWritesNothing) {
  const auto bytes = [] {
    std::ifstream file(rt::os::hostPath("C:\\QIRA\\vbest.dbf"), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  };
  const std::string before = bytes();
  openTable("vbest", true);
  runRadCheck([](QWidget& page) { press(page, rt::gui::kEsc); });
  EXPECT_EQ(rt::db::area(1).get("AUFTRNR").num(), 1);
  // Leaving by Esc sets no filter: all five cases stay visible.
  EXPECT_EQ(visible().size(), 5u);
  runRadCheck([](QWidget& page) { press(page, rt::gui::alt('Z')); }, {{"countWindow", counted()}});
  // Closed before the second reading, so that anything still written on closing shows up in the
  // comparison.
  rt::db::closeAll();
  EXPECT_EQ(bytes(), before);
}

// Alt+D takes over the typed fields itself, as no count comes first. The two window dates are kept
// apart from the talk date, so the sheet prints that one empty.
TEST_F(EvaluationPage, TheSheetShowsWhatThePageShows) {
  openTable("best", true);
  runRadCheck([](QWidget& page) {
    choose(page, "nG2_2");
    typeInto(page, "nAnf", "8,3");
    typeInto(page, "cSonst3", "Anzeige");
    press(page, rt::gui::alt('D'));
  });
  EXPECT_EQ(printedAt(34, 24, 12), "x Vorvertr. ");
  EXPECT_EQ(printedAt(37, 24, 28), "von:  8.30    bis: 24.00    ");
  EXPECT_EQ(printedAt(37, 52, 16), "Dat.:   .  .    ");
  EXPECT_EQ(printedAt(49, 52, 8), "Anzeige ");
  EXPECT_EQ(printedAt(56, 38, 11), "Nr.:      1") << "the case the table stands on";
}

}  // namespace
}  // namespace questionnaire
