/*
 * Runs DRTERM over a handful of appointments in March 2024 and checks the chosen range, the order
 * and the head. The fixture stores the rows, and listed() types the two dates, runs the report and
 * returns the lines below the head of the last sheet. The tests count on today being 15.03.2024,
 * which the date fields propose.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/date.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

rt::Date march(int day) { return rt::Date::fromYmd(2024, 3, day); }

class Appointments : public testing::ReportTest {
 protected:
  Appointments() {
    // Stored out of order on purpose: the 13th has adviser 2 before adviser 1, so the list must
    // sort by adviser within a day. The row without a date must not turn up in any of the ranges.
    append("term", {{{"DATUM", march(14)}, {"BERATER", "1"}, {"KENNZ", "T"}, {"TX", "Donnerstag"}},
                    {{"DATUM", march(13)}, {"BERATER", "2"}, {"TX", "Mittwoch, zweiter"}},
                    {{"DATUM", march(12)}, {"BERATER", "1"}, {"TX", "Dienstag"}},
                    {{"DATUM", march(13)}, {"BERATER", "1"}, {"TX", "Mittwoch, erster"}},
                    {{"DATUM", march(15)}, {"BERATER", "1"}, {"TX", "Freitag"}},
                    {{"BERATER", "1"}, {"TX", "ohne Datum"}}});
  }

  // The printed lines below the head for the dates typed, or today's.
  Lines listed(const std::string& from = "", const std::string& to = "") {
    loadSettings();
    keys().type("2").hesitate();
    for (const std::string& date : {from, to})
      if (date.empty())
        keys().press(key::Enter);
      else
        keys().type(date).press(key::Enter);
    DRTERM();
    EXPECT_TRUE(keys().scriptDone());
    // back() needs a printed sheet, so a range that lists nothing cannot go through listed().
    Lines lines = sheets().back();
    lines.erase(lines.begin(), lines.begin() + 7);
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
};

TEST_F(Appointments, ListsTheRangeWithBothEndsByDayAndAdviser) {
  // The 13th and 14th are both in, the 12th and 15th just outside.
  EXPECT_EQ(listed("13.03.2024", "14.03.2024"),
            (Lines{columns({{1, "1"}, {7, "Mi"}, {10, "13.03.2024"}, {21, "Mittwoch, erster"}}),
                   columns({{1, "2"}, {7, "Mi"}, {10, "13.03.2024"}, {21, "Mittwoch, zweiter"}}),
                   columns({{1, "1"}, {4, "T"}, {7, "Do"}, {10, "14.03.2024"}, {21, "Donnerstag"}})}));
  const Lines head = sheets().back();
  EXPECT_EQ(head.at(1), "");
  EXPECT_EQ(rt::trimRight(head.at(2)), columns({{10, "T E R M I N E"}}));
  EXPECT_EQ(rt::trimRight(head.at(5)), columns({{10, "Datum"}, {21, "Text"}}));
}

TEST_F(Appointments, TodayAloneByDefaultAndNothingForARangeBackwards) {
  EXPECT_EQ(listed(), (Lines{columns({{1, "1"}, {7, "Fr"}, {10, "15.03.2024"}, {21, "Freitag"}})}));
  // The callback runs inside DRTERM, once the keys before it are used up, and so sees the message
  // while it is still on the screen.
  keys().type("1").hesitate().type("14.03.2024\r13.03.2024\r").look([&] {
    EXPECT_EQ(screen()[1], " Keine Einträge für diese Auswahl.");
    EXPECT_EQ(screen()[2], " Weiter mit ENTER ...");
  });
  keys().press(key::Enter);
  DRTERM();
  EXPECT_TRUE(keys().scriptDone());
}

}  // namespace
}  // namespace reports
