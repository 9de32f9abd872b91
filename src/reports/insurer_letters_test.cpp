/*
 * Checks the insurance list on a table of six lines, two for each of three cases. One helper types
 * a range and returns the case numbers found on the sheet, another builds the expected text of a
 * line. The tests compare a complete sheet in both currencies, try ranges typed in different ways,
 * and look at the empty list and the variant for contracts.
 */
#include <gtest/gtest.h>

#include "reports/internal/formats.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/date.h"
#include "rt/expr/conversions.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

// The two dates differ so that exchanged date columns would be noticed.
const rt::Date kEntered = rt::Date::fromYmd(2024, 2, 1);
const rt::Date kPaid = rt::Date::fromYmd(2024, 2, 5);

// Cases 110, 120 and 130 with two insurance lines each; the euro amount is
// a tenth of the mark amount, so that a line shows which one was read.
class InsurerLetters : public testing::ReportTest {
 protected:
  InsurerLetters() {
    std::vector<tables::Record> lines;
    for (int number : {110, 120, 130})
      for (int slot : {1, 2})
        lines.push_back({{"AUFTRNR", number},
                         {"BB", std::to_string(slot)},
                         {"VERSKZ", "V" + std::to_string(slot)},
                         {"NAME1", "Versicherung " + std::to_string(slot)},
                         {"ERF_DATUM", kEntered},
                         {"BEZ_AM", kPaid},
                         {"BEZ_BETRAG", 100.0 * slot + number},
                         {"BEZ_BETREU", (100.0 * slot + number) / 10}});
    append("vv", lines);
  }

  // The case numbers printed for a range typed as it stands.
  std::vector<int> listed(const std::string& from, const std::string& to) {
    loadSettings();
    keys().type("2").hesitate().type(from);
    keys().press(key::Enter);
    keys().type(to);
    keys().press(key::Enter);
    DRVUEB(false);
    EXPECT_TRUE(keys().scriptDone());
    std::vector<int> numbers;
    const std::vector<Lines> printed = sheets();
    // Case numbers are right-aligned in columns 1 to 6 and here end in 0, so a 0 in column 6 marks
    // an insurance line. Dashes and sums have a dash or a blank there. The closing lines printed
    // for an empty list stop before row 7 and give no numbers.
    if (!printed.empty())
      for (std::size_t row = 7; row < printed.back().size(); ++row)
        if (const std::string& line = printed.back()[row]; line.size() > 6 && line[6] == '0')
          numbers.push_back(std::stoi(line.substr(1, 6)));
    return numbers;
  }
};

std::string lineOf(int number, int slot, const std::string& amount) {
  // Three blanks fill a three-digit case number up to its width of six; longer numbers would not
  // fit this helper.
  return testing::columns({{1, "   " + std::to_string(number)},
                           {8, "V" + std::to_string(slot)},
                           {14, "Versicherung " + std::to_string(slot)},
                           {35, "01.02.2024"},
                           {46, amount},
                           {57, "05.02.2024"}});
}

TEST_F(InsurerLetters, ListsEachCaseWithItsTotalAndAllWithTheirsInTheLeadingCurrency) {
  for (const char* currency : {"E", "D"}) {
    SCOPED_TRACE(currency);
    setSettings({{"DMEU", currency}});
    loadSettings();
    // Two bare Enters leave both ends of the range blank, so all three cases are listed.
    keys().type("2").hesitate().press(key::Enter, 2);
    DRVUEB(false);
    const bool dm = currency[0] == 'D';
    // The mark label carries a blank to reach the three characters of EUR.
    const std::string label = dm ? "DM " : "EUR";
    const auto money = [dm](double mark, int width) { return amount(dm ? mark : mark / 10, width); };
    // The cases come to 520, 540 and 560 marks, together 1620, and to a tenth of that in euros.
    // The sum of the last case alone names the currency, as it is written with the closing lines.
    const Lines expected = {
        "",
        columns({{1, "15.03.2024"}, {56, "Seite   1"}}),
        columns({{13, "Übersicht Versicherungs-Anschreiben"}}),
        columns({{13, std::string(35, '=')}}),
        "",
        columns({{1, "Auftr"},
                 {8, "VKZ"},
                 {14, "Name der Versich."},
                 {35, "Erf-Datum"},
                 {48, "Bez-" + label},
                 {57, "Bez-Dat."}}),
        columns({{1, std::string(68, '-')}}),
        lineOf(110, 1, money(210, 10)),
        lineOf(110, 2, money(310, 10)),
        columns({{1, std::string(68, '-')}}),
        columns({{1, "Summe Auftr"}, {45, money(520, 11)}}),
        "",
        lineOf(120, 1, money(220, 10)),
        lineOf(120, 2, money(320, 10)),
        columns({{1, std::string(68, '-')}}),
        columns({{1, "Summe Auftr"}, {45, money(540, 11)}}),
        "",
        lineOf(130, 1, money(230, 10)),
        lineOf(130, 2, money(330, 10)),
        columns({{1, std::string(68, '-')}}),
        columns({{1, "Summe Auftr / " + label}, {45, money(560, 11)}}),
        "",
        columns({{1, "Summe GESAMT / " + label}, {45, money(1620, 11)}}),
    };
    Lines printed = sheets().back();
    for (std::string& line : printed) line = rt::trimRight(line);
    EXPECT_EQ(printed, expected);
  }
}

TEST_F(InsurerLetters, TheRangeCountsWhenBothEndsAreGivenAndANumberIsFoundHoweverTyped) {
  const struct {
    const char* from;
    const char* to;
    std::vector<int> listed;
  } cases[] = {
      {"   120", "   120", {120, 120}},
      {"120", "120", {120, 120}},
      {"115", "125", {120, 120}},
      {"", "   120", {110, 110, 120, 120, 130, 130}},
      {"   120", "", {120, 120, 130, 130}},
      {"   125", "", {130, 130}},
      {"   130", "   120", {}},
      {"   999", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(c.from, c.to), c.listed) << "'" << c.from << "' '" << c.to << "'";
}

TEST_F(InsurerLetters, WithNothingListedTheClosingLinesStandAtTheTop) {
  listed("   999", "");
  const Lines printed = sheets().back();
  // Rows 0 and 1 are empty, then come the dashes, the case sum, an empty row and the grand total.
  // No page head is printed.
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[2], " " + std::string(68, '-'));
  EXPECT_EQ(rt::trimRight(printed[3]), columns({{1, "Summe Auftr / EUR"}, {45, "       0.00"}}));
  EXPECT_EQ(rt::trimRight(printed[5]), columns({{1, "Summe GESAMT / EUR"}, {45, "       0.00"}}));
}

TEST_F(InsurerLetters, TheContractsPaymentsHaveTheirOwnTitle) {
  // The fixture's own lines are in the other table, so case 4711 on row 7 shows that the contracts
  // were read.
  append("vvv", {{{"AUFTRNR", 4711}, {"BEZ_BETREU", 5.0}}});
  keys().type("2").hesitate().press(key::Enter, 2);
  DRVUEB(true);
  EXPECT_EQ(rt::trimRight(sheets().back().at(2)), columns({{13, "Übersicht Zahlungen für Vorverträge"}}));
  // Column 0 is empty and the number fills columns 1 to 6, which gives three blanks before the
  // four digits.
  EXPECT_EQ(sheets().back().at(7).substr(0, 7), "   4711");
}

}  // namespace
}  // namespace reports
