/*
 * Runs AuswSeite2 on eight small cases and checks the number shown, the filter left behind and the
 * progress line. AuswSeite2 does not return until its window is closed, so count() queues a script
 * step that reads the window's fields and presses Enter, then hands the number back. The expected
 * numbers follow from the fixture's cases, so a changed case means working them out again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <set>
#include <string>

#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/core/clock.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"

namespace questionnaire {
namespace {

using rt::Date;
using rt::gui::testing::find;

const Date kYearStart = Date::fromYmd(2016, 1, 1);
const Date kYearEnd = Date::fromYmd(2016, 12, 31);

// Case 1 reads as branch 3, nG2 2 and nG3 1, from 9.30 to 10.15 on 3 March 2016; case 6 has no
// content and so no answer, time or date.
class CriteriaCount : public testing::QuestionnaireTest {
 protected:
  CriteriaCount() {
    const std::vector<std::pair<double, std::string>> cases = {
        {1, "~3021048 9.3010.1503.03.2016"}, {2, "~3011000 8.0012.0001.06.2016"}, {3, "~2020000 9.0011.0010.10.2016"},
        {4, "~0400300 9.0011.0015.05.2016"}, {5, "~0002000 0.00 0.00  .  .    "}, {6, ""},
        {7, "~0020000 9.0010.0001.01.2010"},
    };
    for (const auto& [number, sonst1] : cases) append("best", {{{"AUFTRNR", number}, {"SONST1", sonst1}}});
    // Case 8 would match branch 3 and nG2 2 in 2016, but the expected counts leave it out, while
    // the progress line includes it in its total of 8.
    append("best", {{{"AUFTRNR", 8.0}, {"SONST1", "~3020000 9.0010.0002.02.2016"}}}, true);
    openTable("best", true);
    drawingArea_.resize(790, 570);
  }

  // The number the count window shows; Enter closes it.
  std::string count(std::string_view criteria, Date from = kYearStart, Date until = kYearEnd) {
    std::string shown;
    rt::gui::testing::DialogScript script;
    script.then("countWindow", [this, &shown](QWidget& window) {
      EXPECT_EQ(static_cast<rt::gui::Dialog&>(window).title(), "Anzahl:");
      shown = find<rt::gui::EntryField>(window, "nCount")->editBuffer();
      // Read before Enter, as the window is gone once AuswSeite2 returns.
      working_ = find<rt::gui::Label>(window, "working")->caption();
      rt::gui::testing::press(window, rt::gui::kEnter);
    });
    EXPECT_TRUE(AuswSeite2(criteria, "Anzahl:", drawingArea_, from, until));
    EXPECT_TRUE(script.done());
    return shown;
  }

  QWidget drawingArea_;
  std::string working_;
};

// A clock standing still that notes what the count window says while the
// count reads it.
class WatchingCount : public rt::FakeClock {
 public:
  WatchingCount() : FakeClock(Date::fromYmd(2026, 12, 13)) {}
  double seconds() const override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "countWindow" && window->isVisible())
        seen.insert(find<rt::gui::Label>(*window, "working")->caption());
    return FakeClock::seconds();
  }
  // Changed from the const seconds(), hence mutable; a set, as the same line may be met many
  // times.
  mutable std::set<std::string> seen;
};

// Groups 2 to 6 join by "or": nG2 2 or nG3 1 gives cases 1, 2 and 3, while branch 3 with nG2 2
// leaves case 1. Beside nG3 1 the second-row branch 4 has no effect, so case 4 is not counted.
TEST_F(CriteriaCount, CountsEachMatchingCaseOnceByTheRules) {
  struct Case {
    const char* name;
    const char* criteria;
    Date from;
    Date until;
    int counted;
  };
  const Case cases[] = {
      {"no criterion", "~0000000 0.0024.00  .  .    ", kYearStart, kYearEnd, 0},
      {"a kind of order", "~0020000 0.0024.00  .  .    ", kYearStart, kYearEnd, 2},
      {"kind of order or place", "~0021000 0.0024.00  .  .    ", kYearStart, kYearEnd, 3},
      {"a first-row branch narrows the kind", "~3020000 0.0024.00  .  .    ", kYearStart, kYearEnd, 1},
      {"a first-row branch alone", "~3000000 0.0024.00  .  .    ", kYearStart, kYearEnd, 2},
      {"a second-row branch alone", "~0400000 0.0024.00  .  .    ", kYearStart, kYearEnd, 1},
      {"a second-row branch beside a place", "~0401000 0.0024.00  .  .    ", kYearStart, kYearEnd, 2},
      {"bounds inclusive", "~0020000 9.3010.15  .  .    ", Date::fromYmd(2016, 3, 3), Date::fromYmd(2016, 3, 3), 1},
      {"a start one minute late", "~0020000 9.3110.15  .  .    ", kYearStart, kYearEnd, 0},
      {"no end time takes the ends of 0", "~0022000 0.00 0.00  .  .    ", Date(), kYearEnd, 1},
      {"no last date takes the empty dates", "~0022000 0.0024.00  .  .    ", Date(), Date(), 1},
      {"no first date sets no lower bound", "~0020000 0.0024.00  .  .    ", Date(), kYearEnd, 3},
  };
  // The number stands right-aligned in ten places, here nine blanks and one digit, so no case may
  // expect ten or more.
  for (const Case& c : cases)
    EXPECT_EQ(count(c.criteria, c.from, c.until), std::string(9, ' ') + std::to_string(c.counted)) << c.name;
}

TEST_F(CriteriaCount, TheWindowsStayAsTheTablesFilterAndTheTableStandsAtItsEnd) {
  rt::db::WorkArea& cases = rt::db::area(1);
  count("~0021000 9.0011.00  .  .    ", Date::fromYmd(2016, 3, 1), kYearEnd);
  EXPECT_TRUE(cases.eof());
  EXPECT_EQ(cases.get("AUFTRNR").num(), 0);
  std::vector<double> visible;
  for (cases.goTop(); !cases.eof(); cases.skip()) visible.push_back(cases.get("AUFTRNR").num());
  // Case 4 meets neither asked answer but lies within the windows, and the filter tests only
  // those; case 2 starts at 8.00 and is hidden.
  EXPECT_EQ(visible, (std::vector<double>{1, 3, 4}));
  // The next count replaces the filter: it sees every record again.
  EXPECT_EQ(count("~0021000 0.0024.00  .  .    "), "         3");
  EXPECT_EQ(cases.get("SONST1").text(), std::string(28, ' '));
}

// The page hides the console: the count window stands there from the start
// and says how far the count is out of the table's records; with the number
// the line is gone.
TEST_F(CriteriaCount, TheWindowShowsHowFarTheCountIsUntilItHasTheNumber) {
  const auto watching = std::make_shared<WatchingCount>();
  rt::setClock(watching);
  const std::string shown = count("~0020000 0.0024.00  .  .    ");
  rt::setClock(clock_);
  // No time passes on this clock, and only the lines for 0 and for the first record are seen.
  EXPECT_EQ(watching->seen, (std::set<std::string>{"Bitte warten ... 0 von 8", "Bitte warten ... 1 von 8"}));
  EXPECT_EQ(shown, "         2");
  EXPECT_EQ(working_, "");
}

}  // namespace
}  // namespace questionnaire
