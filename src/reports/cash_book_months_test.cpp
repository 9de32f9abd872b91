/*
 * Checks the two monthly prints of the cash book by typing a month, a year and an opening stock
 * and comparing the printed rows. The fixture fills the tables, printed() scripts the keys, runs
 * the report and returns the last sheet from its head line on, and head() and group() build the
 * rows expected. Further tests cover an empty month, a second sheet and a print running beside
 * another report in a second process.
 */
#include <gtest/gtest.h>

#include "reports/internal/formats.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/date.h"
#include "rt/db/process_testing.h"
#include "rt/expr/conversions.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

tables::Record entry(int year, int month, const char* text, double in, double out, const char* order = "   101") {
  return {{"DATUM", rt::Date::fromYmd(year, month, 10)},
          {"TXNR", text},
          {"EINNEU", in},
          {"AUSGEU", out},
          {"AUFTRNR", order}};
}

class MonthPrints : public testing::ReportTest {
 protected:
  // Texts and entries are appended out of the order of their numbers, so sorted rows can only come
  // from the report's own order. June 2016 and May 1999 must stay out of a print of May 2016.
  MonthPrints() {
    append("kbtext", {{{"TXNR", "02"}, {"TX", "Porto"}}, {{"TXNR", "01"}, {"TX", "Miete"}}});
    append("kbbuch", {entry(2016, 5, "02", 10, 0), entry(2016, 5, "01", 0, 100, "   102"), entry(2016, 5, "02", 5, 0),
                      entry(2016, 5, "07", 1, 0), entry(2016, 6, "01", 999, 0), entry(1999, 5, "01", 50, 0),
                      entry(2016, 5, "  ", 2, 0)});
  }

  // The printed rows from 3 on for the month, year and opening stock typed.
  Lines printed(void (*report)(), const std::string& month, const std::string& year, const std::string& opening) {
    loadSettings();
    // The whole script is laid down before the report runs, since the report reads its keys while
    // it runs.
    keys()
        .type("2")
        .hesitate()
        .type(month)
        .press(key::Enter)
        .type(year)
        .press(key::Enter)
        .type(opening)
        .press(key::Enter);
    report();
    EXPECT_TRUE(keys().scriptDone());
    Lines lines = sheets().back();
    // Drops rows 0 to 2, so index 0 is the head line in row 3 and the first group stands at index
    // 3.
    lines.erase(lines.begin(), lines.begin() + 3);
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }

  static std::string head(const char* month, const char* year) {
    return columns(
        {{10, "Tx"}, {15, "Bezeichnung"}, {49, "Einn./EUR"}, {60, "Ausg./EUR"}, {70, month}, {72, "/"}, {73, year}});
  }

  static std::string group(const std::string& text, const std::string& caption, double in, double out) {
    return columns({{10, text}, {15, caption}, {50, amount(in, 8)}, {60, amount(out, 8)}});
  }
};

TEST_F(MonthPrints, ByTextTheGroupsOfTheMonthInTextOrderWithTheOpeningStockAmongTheReceipts) {
  // The blank number sorts first and has no text before it to keep. Number 02 sums 10 + 5 = 15,
  // and 07 has no record among the texts. Receipts are 1000 + 2 + 15 + 1 = 1018.
  EXPECT_EQ(printed(DRBUCHSU, "05", "16", "1000"),
            (Lines{head(" 5", "16"), "", columns({{15, "Anfangsbestand / EUR"}, {50, amount(1000, 8)}}),
                   group("", "", 2, 0), group("01", "Miete", 0, 100), group("02", "Porto", 15, 0),
                   group("07", "", 1, 0), "", columns({{49, amount(1018, 9)}, {59, amount(100, 9)}}), "",
                   columns({{15, "Endbestand / EUR"}, {59, amount(918, 9)}})}));
  EXPECT_FALSE(anyFile("xtemp"));
}

TEST_F(MonthPrints, TheYearsTwoDigitsAndAnEmptyMonth) {
  const Lines ninetyNine = printed(DRBUCHSU, "05", "99", "0");
  EXPECT_EQ(ninetyNine.at(3), group("01", "Miete", 50, 0));
  // Eight rows mean a single group: head, blank, opening stock, group, blank, sums, blank, closing
  // stock.
  EXPECT_EQ(ninetyNine.size(), 8u);
  // No entry falls in December, so one group line with the start key 00 and zero sums is printed,
  // and the opening stock comes out as the closing stock.
  EXPECT_EQ(printed(DRBUCHSU, "12", "16", "7"),
            (Lines{head("12", "16"), "", columns({{15, "Anfangsbestand / EUR"}, {50, amount(7, 8)}}),
                   group("00", "", 0, 0), "", columns({{49, amount(7, 9)}, {59, amount(0, 9)}}), "",
                   columns({{15, "Endbestand / EUR"}, {59, amount(7, 9)}})}));
}

TEST_F(MonthPrints, ByOrderTheGroupsOfTheMonthInOrderNumbers) {
  const Lines lines = printed(DRBUCHAU, "05", "16", "0");
  // Order 101 is the default of entry() and takes 10 + 5 + 1 + 2 = 18 over three different text
  // numbers.
  EXPECT_EQ(lines.at(3), columns({{15, "Auftrags-Nr    101"}, {50, amount(18, 8)}, {60, amount(0, 8)}}));
  EXPECT_EQ(lines.at(4), columns({{15, "Auftrags-Nr    102"}, {50, amount(0, 8)}, {60, amount(100, 8)}}));
  EXPECT_EQ(lines.at(6), columns({{49, amount(18, 9)}, {59, amount(100, 9)}}));
  EXPECT_FALSE(anyFile("xtemp6"));
}

TEST_F(MonthPrints, MoreGroupsThanASheetHoldsGoOnTheNextUnderTheHeadLine) {
  std::vector<tables::Record> entries;
  // Sixty groups of one entry each, numbered 10 to 69, in a month the fixture leaves empty.
  for (int text = 10; text < 70; ++text) entries.push_back(entry(2016, 7, std::to_string(text).c_str(), text, 0));
  append("kbbuch", entries);
  printed(DRBUCHSU, "07", "16", "0");
  const std::vector<Lines> printedSheets = sheets();
  ASSERT_EQ(printedSheets.size(), 2u);
  // Groups start in row 6, so rows 6 to 60 hold 55 of them, 10 to 64. The second sheet repeats the
  // head line but not the opening stock, and its row 5 stays empty.
  EXPECT_EQ(rt::trimRight(printedSheets[0].at(60)), group("64", "", 64, 0));
  EXPECT_EQ(printedSheets[0].size(), 61u);
  EXPECT_EQ(rt::trimRight(printedSheets[1].at(3)), head(" 7", "16"));
  EXPECT_EQ(rt::trimRight(printedSheets[1].at(5)), "");
  EXPECT_EQ(rt::trimRight(printedSheets[1].at(6)), group("65", "", 65, 0));
}

TEST_F(MonthPrints, AMonthPrintAndAReorderListAtOnceEachReadThroughItsOwnOrder) {
  append("art", {{{"ART_LEI", "A1"}, {"KENNZ", "S"}, {"BEZ", "Sarg"}, {"BESTAND", 1.0}, {"MIND_BEST", 2.0}}});
  rt::db::testing::Signal printing, goOn;
  const pid_t other = rt::db::testing::spawn([&] {
    std::vector<std::string> shown;
    // The look runs while the list stands on the screen, and it holds the other process there with
    // its tables and orders open until the parent has printed.
    keys().type("1").hesitate().type("05\r16\r0").press(key::Enter).look([&] {
      shown = screen();
      printing.send();
      goOn.receive();
    });
    keys().press(key::Enter);
    DRBUCHSU();
    return shown.at(7).find("Miete") != std::string::npos && shown.at(8).find("Porto") != std::string::npos ? 0 : 1;
  });
  // Waiting here makes sure that the month print is under way before the reorder list starts.
  printing.receive();
  keys().type("2");
  DRBLL();
  // Sent only after the second report has ended, so that the two really overlap.
  goOn.send();
  EXPECT_EQ(rt::db::testing::exitCode(other), 0);
  const Lines sheet = sheets().back();
  EXPECT_EQ(rt::trimRight(sheet.at(7)), columns({{1, "S"}, {4, "A1"}, {12, "Sarg"}, {55, "   1"}, {62, "   2"}}));
  EXPECT_FALSE(anyFile("xtemp1"));
}

}  // namespace
}  // namespace reports
