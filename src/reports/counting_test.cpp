/*
 * Checks the counting reports through their recorded sheets and the screen. One fixture types a
 * range and returns the printed rows for the code counts; the other fills the case table with
 * numbered cemeteries to reach the limits of screen and paper. A row's index in a sheet is its row
 * number in the report, so the expected positions can be compared directly with the report's
 * coordinates.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

class Counting : public testing::ReportTest {
 protected:
  // The printed rows for the range typed.
  Lines printed(void (*report)(), const std::string& from, const std::string& to) {
    loadSettings();
    keys().type("2").hesitate();
    for (const std::string& typed : {from, to}) {
      keys().type(typed);
      keys().press(key::Enter);
    }
    report();
    EXPECT_TRUE(keys().scriptDone());
    // Several calls in one test add up their sheets; the last one belongs to the report just run.
    Lines lines = sheets().back();
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
};

TEST_F(Counting, CountsTheCodesThatBeginTheFieldWithinTheRange) {
  // In the full range OA is found in cases 1 and 2 but not in case 4 with its small letters, and
  // GE in cases 5 and 200.
  append("best", {{{"AUFTRNR", 1}, {"KZOFFGE", "OA"}, {"KZWO", "W"}},
                  {{"AUFTRNR", 2}, {"KZOFFGE", "OA"}, {"KZWO", "w"}},
                  {{"AUFTRNR", 3}, {"KZOFFGE", "GK"}, {"KZWO", "K"}},
                  {{"AUFTRNR", 4}, {"KZOFFGE", "oa"}, {"KZWO", "H"}},
                  {{"AUFTRNR", 5}, {"KZOFFGE", "GE"}},
                  {{"AUFTRNR", 200}, {"KZOFFGE", "GE"}}});
  // Case 6 also carries OA but must stay out of the count, so the expected figure remains 2.
  append("best", {{{"AUFTRNR", 6}, {"KZOFFGE", "OA"}}}, true);
  EXPECT_EQ(printed(DRBSTAT1, "", "999999"),
            (Lines{"", "", "", "", "", columns({{10, "STATISTIK - AUFBAHRUNGEN    15.03.2024"}}),
                   columns({{10, std::string(36, '=')}}), columns({{10, "von Auftrnr:"}}),
                   columns({{10, "bis Auftrnr: 999999"}}), "", columns({{10, "    2  OA  offene Aufbahrungen"}}), "",
                   columns({{10, "    1  GK  geschlossene Aufbahrungen komplett"}}), "",
                   columns({{10, "    2  GE  geschlossene Aufbahrungen eigene Kleidung"}}), ""}));
  // From 2 to 5, the OA of case 1 and the GE of case 200 fall outside, which leaves one of each.
  const Lines small = printed(DRBSTAT1, "     2", "     5");
  EXPECT_EQ(small.at(10), columns({{10, "    1  OA  offene Aufbahrungen"}}));
  EXPECT_EQ(small.at(14), columns({{10, "    1  GE  geschlossene Aufbahrungen eigene Kleidung"}}));
  // The blank upper end has the value 0, so even case 200 lies outside a range from 100.
  EXPECT_EQ(printed(DRBSTAT1, "   100", "").at(14),
            columns({{10, "    0  GE  geschlossene Aufbahrungen eigene Kleidung"}}));
  // The small w of case 2 is not counted, so each place of death has exactly one case.
  const Lines places = printed(DRBSTAT2, "", "999999");
  EXPECT_EQ(places.at(5), columns({{10, "STATISTIK - WOHNUNG/KH/HEIM   15.03.2024"}}));
  EXPECT_EQ(places.at(10), columns({{10, "    1  in der Wohnung gestorben"}}));
  EXPECT_EQ(places.at(12), columns({{10, "    1  im Krankenhaus gestorben"}}));
  EXPECT_EQ(places.at(14), columns({{10, "    1  im Heim gestorben"}}));
  // No case has KZORT filled. A code without cases still gets its line, with a zero.
  EXPECT_EQ(printed(DRBSTAT3, "", "999999").at(14), columns({{10, "    0  auswärts gestorben"}}));
}

TEST_F(Counting, APrinterGivenUpAfterTheRangeEndsTheCountWithoutAWord) {
  append("best", {{{"AUFTRNR", 1}, {"KZOFFGE", "OA"}}});
  keys()
      .type("2")
      .hesitate()
      .press(key::Enter)
      .look([this] { recorder_->setPortReady(false); })
      .type("999999")
      .press(key::Enter)
      .hesitate()
      .type("A");
  DRBSTAT1();
  EXPECT_TRUE(keys().scriptDone());
  // Neither the heading nor a zero count may reach paper or screen.
  EXPECT_EQ(recorder_->lineBytes(), "");
  for (const std::string& line : screen()) EXPECT_EQ(line, "");
}

class Cemeteries : public testing::ReportTest {
 protected:
  void addCemeteries(int count) {
    std::vector<tables::Record> cases;
    // The leading zero keeps the order of the text the same as that of the numbers; otherwise
    // "Friedhof 10" would sort before "Friedhof 2" and the expected rows would not hold.
    for (int n = 1; n <= count; ++n)
      cases.push_back({{"AUFTRNR", n}, {"BEIFRIED", "Friedhof " + std::string(n < 10 ? "0" : "") + std::to_string(n)}});
    append("best", cases);
  }
};

TEST_F(Cemeteries, CountsACemeteryALineLeavingOutThoseWithoutSpellingsApart) {
  // Case 5 stands apart from cases 1 and 2 in the table, so the count of 3 also shows that the
  // cases were sorted. Cases 3 and 6 have no cemetery and may not produce a line.
  append("best", {{{"AUFTRNR", 1}, {"BEIFRIED", "Nordfriedhof"}},
                  {{"AUFTRNR", 2}, {"BEIFRIED", "Nordfriedhof"}},
                  {{"AUFTRNR", 3}},
                  {{"AUFTRNR", 4}, {"BEIFRIED", "nordfriedhof"}},
                  {{"AUFTRNR", 5}, {"BEIFRIED", "Nordfriedhof"}},
                  {{"AUFTRNR", 6}}});
  keys().type("2").hesitate().press(key::Enter).type("999999").press(key::Enter);
  DRBSTAT4();
  Lines lines = sheets().back();
  for (std::string& line : lines) line = rt::trimRight(line);
  EXPECT_EQ(lines.at(5), columns({{10, "STATISTIK - FRIEDHÖFE   15.03.2024"}}));
  // Row 11 is the first below the heading block. The capital N sorts before the small one, which
  // makes two separate lines.
  EXPECT_EQ(Lines(lines.begin() + 11, lines.end()),
            (Lines{columns({{10, "    3  Nordfriedhof"}}), columns({{10, "    1  nordfriedhof"}})}));
  // The index file made for sorting must be gone after the report.
  EXPECT_FALSE(anyFile("xtemp8"));
}

TEST_F(Cemeteries, OnTheScreenAPauseAfterRowTwentyThreeAndTheNextLineOnRowTwo) {
  // Rows 11 to 23 hold 13 cemeteries, so 14 is the smallest number that puts a line after the
  // pause.
  addCemeteries(14);
  std::vector<std::string> first;
  keys()
      .type("1")
      .hesitate()
      .press(key::Enter)
      .type("999999")
      .press(key::Enter)
      .look([&] { first = screen(); })
      .press(key::Enter);
  keys().press(key::Enter);
  DRBSTAT4();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(first.at(23), columns({{10, "    1  Friedhof 13"}}));
  EXPECT_EQ(first.at(24), "          Weiter mit ENTER...");
  EXPECT_EQ(screen().at(2), columns({{10, "    1  Friedhof 14"}}));
}

TEST_F(Cemeteries, OnPaperANewSheetWhereALineWouldFallBelowItsLastRow) {
  addCemeteries(70);
  keys().type("2").hesitate().press(key::Enter).type("999999").press(key::Enter);
  DRBSTAT4();
  const std::vector<Lines> printed = sheets();
  ASSERT_EQ(printed.size(), 2u);
  // Rows 11 to 60 make 50 lines. Counting from row 0, the full sheet therefore has 61 rows, and
  // the remaining 20 cemeteries start on row 2 of the second sheet.
  EXPECT_EQ(rt::trimRight(printed[0].at(60)), columns({{10, "    1  Friedhof 50"}}));
  EXPECT_EQ(printed[0].size(), 61u);
  EXPECT_EQ(rt::trimRight(printed[1].at(2)), columns({{10, "    1  Friedhof 51"}}));
  EXPECT_EQ(rt::trimRight(printed[1].back()), columns({{10, "    1  Friedhof 70"}}));
}

}  // namespace
}  // namespace reports
