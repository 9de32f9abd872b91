/*
 * Checks the list of open disbursements: which order lines it takes, where it starts, and where
 * its total stands when nothing is listed. Order lines are built by a helper, and the fixture
 * types the start number, runs the report and returns the trimmed rows of the last sheet. Tables
 * are closed after each run, as some tests add lines and print again.
 */
#include <gtest/gtest.h>

#include "reports/internal/formats.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

// The two amount fields differ on purpose: BETRAG is fixed at 1.0, so a report reading that field
// instead of BETRAGEU would show at once in the figures.
tables::Record orderLine(int order, const char* kind, const char* section, double euro, const char* paid,
                         const char* text = "Grabstein") {
  return {{"AUFTRNR", order}, {"KENNZ", kind},    {"RN", section}, {"ZEILE", "01"},
          {"BETRAG", 1.0},    {"BETRAGEU", euro}, {"KZBEZ", paid}, {"BEZEICHF1", text}};
}

class Disbursements : public testing::ReportTest {
 protected:
  Lines printed(const std::string& start = "") {
    loadSettings();
    keys().type("2").hesitate().type(start);
    keys().press(key::Enter);
    DROFF();
    EXPECT_TRUE(keys().scriptDone());
    rt::db::closeAll();
    Lines lines = sheets().back();
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
};

TEST_F(Disbursements, ListsTheBoughtInLinesNotMarkedPaidInLowerCase) {
  append("best", {{{"AUFTRNR", 101}, {"NAME", "Mustermann-Schulze"}}});
  // Three of the six lines are listed. A small b marks a line as paid while a capital B does not,
  // and kind 1 is left out whatever its mark; 50, 70 and 5 make the total of 125.
  append("auftr", {orderLine(101, "2", "1", 50, " ", "Blumen"), orderLine(101, "2", "1", 60, "b"),
                   orderLine(101, "2", "3", 70, "B", "Anzeige"), orderLine(101, "1", "1", 80, " "),
                   orderLine(102, "2", "1", 90, "b"), orderLine(103, "2", "2", 5, " ", "Porto")});
  const Lines lines = printed();
  EXPECT_EQ(lines.at(2), columns({{20, "Offene Auslagen / EUR"}}));
  EXPECT_EQ(lines.at(5), columns({{1, "Auftr"}, {8, "Name"}, {20, "Bezeichnung"}, {60, "Betrag/EUR"}}));
  // The name is cut to ten characters. Order 103 has no case to go with it, so its name column
  // stays blank while the line is still listed.
  EXPECT_EQ(Lines(lines.begin() + 7, lines.end()),
            (Lines{columns({{1, "   101"}, {8, "Mustermann"}, {20, "Blumen"}, {60, amount(50, 8)}}),
                   columns({{1, "   101"}, {8, "Mustermann"}, {20, "Anzeige"}, {60, amount(70, 8)}, {69, "B"}}),
                   columns({{1, "   103"}, {20, "Porto"}, {60, amount(5, 8)}}), "",
                   columns({{20, "Gesamtsumme/EUR"}, {60, amount(125, 8)}})}));
  const Lines fromLast = printed("   103");
  EXPECT_EQ(fromLast.at(7), columns({{1, "   103"}, {20, "Porto"}, {60, amount(5, 8)}}));
}

TEST_F(Disbursements, NoOpenLineGivesTheHeadAndTheTotalAndNoLineTheTotalAtTheTop) {
  // Without any order line no page head is written; the position is set to 1 and the total follows
  // two rows on, on row 3.
  EXPECT_EQ(printed(), (Lines{"", "", "", columns({{20, "Gesamtsumme/EUR"}, {60, amount(0, 8)}})}));
  append("auftr", {orderLine(102, "2", "1", 90, "b")});
  const Lines lines = printed();
  EXPECT_EQ(lines.at(2), columns({{20, "Offene Auslagen / EUR"}}));
  // A line that is passed over still brings the page head, which ends on row 6, so the total
  // stands on row 8.
  EXPECT_EQ(lines.at(8), columns({{20, "Gesamtsumme/EUR"}, {60, amount(0, 8)}}));
}

// The total takes the width it needs from the blanks before it.
TEST_F(Disbursements, AGrandTotalPastItsWidthShowsEveryDigit) {
  append("auftr", std::vector<tables::Record>(10, orderLine(101, "2", "1", 83279.20, " ")));
  const Lines lines = printed();
  // Ten times 83279.20 gives 832792.00, nine characters for a width of eight, so the figure begins
  // at column 59 instead of 60. The ten lines fill rows 7 to 16 and the total follows on row 18.
  EXPECT_EQ(lines.at(18), columns({{20, "Gesamtsumme/EUR"}, {59, "832792.00"}}));
}

}  // namespace
}  // namespace reports
