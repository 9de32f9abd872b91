#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/internal/formats.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/expr/conversions.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

// An order line; the euro amount is half the mark amount.
tables::Record line(int order, const char* kind, const char* section, double mark) {
  return {{"AUFTRNR", order}, {"KENNZ", kind}, {"RN", section}, {"BETRAG", mark}, {"BETRAGEU", mark / 2}};
}

tables::Record payment(int order, double mark) {
  return {{"AUFTRNR", order}, {"BEZ_BETRAG", mark}, {"BEZ_BETREU", mark / 2}};
}

class Turnover : public testing::ReportTest {
 protected:
  // Order 101: own 100, bought-in 50, section 4 left out, a credit of 20,
  // two payments of 30 and 40; order 4711: a bought-in statement line of 200
  // and no payment; order 102 has lines of section 4 alone.
  void addOrders(const char* cases = "best", const char* lines = "auftr", const char* payments = "vv") {
    append(cases, {{{"AUFTRNR", 101}, {"NAME", "Adam"}}, {{"AUFTRNR", 4711}, {"NAME", "Berg"}}});
    append(lines, {line(101, "1", "1", 100), line(101, "2", "1", 50), line(101, "1", "4", 999),
                   line(101, "1", "2", -20), line(102, "1", "4", 5), line(4711, "2", "3", 200)});
    append(payments, {payment(101, 30), payment(101, 40)});
  }

  // The rows from 7 on of a print over the range typed, confirmed with j.
  Lines printed(void (*report)(bool), const std::string& from, const std::string& to, bool contracts = false) {
    loadSettings();
    keys().type("2");
    for (const std::string& typed : {from, to}) {
      keys().type(typed);
      keys().press(key::Enter);
    }
    keys().type("j");
    report(contracts);
    EXPECT_TRUE(keys().scriptDone());
    Lines lines = sheets().back();
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
};

TEST_F(Turnover, AnOrderALineInTheLeadingCurrencyAndTheTotals) {
  addOrders();
  for (const char* currency : {"E", "D"}) {
    SCOPED_TRACE(currency);
    setSettings({{"DMEU", currency}});
    const double part = currency[0] == 'D' ? 1 : 0.5;
    const std::string label = currency[0] == 'D' ? "DM " : "EUR";
    const auto money = [part](double mark, int width) { return amount(mark * part, width); };
    const Lines lines = printed(DRUMS, "", "");
    EXPECT_EQ(lines.at(2), columns({{13, "Umsatz-Statistik / " + label}}));
    EXPECT_EQ(lines.at(5), columns({{1, "Auftr"},
                                    {8, "Name"},
                                    {30, "EL-" + label},
                                    {40, "FL-" + label},
                                    {52, "Gesamt"},
                                    {60, "Eingänge"},
                                    {73, "Saldo"}}));
    EXPECT_EQ(lines.at(6), " " + std::string(78, '-'));
    EXPECT_EQ(lines.at(7), columns({{1, "000101"},
                                    {8, "Adam"},
                                    {29, money(80, 9)},
                                    {39, money(50, 9)},
                                    {49, money(130, 9)},
                                    {58, money(70, 10)},
                                    {68, money(60, 10)}}));
    EXPECT_EQ(lines.at(8), columns({{1, "000102"},
                                    {29, money(0, 9)},
                                    {39, money(0, 9)},
                                    {49, money(0, 9)},
                                    {58, money(0, 10)},
                                    {68, money(0, 10)}}));
    EXPECT_EQ(lines.at(9), columns({{1, "004711"},
                                    {8, "Berg"},
                                    {29, money(0, 9)},
                                    {39, money(200, 9)},
                                    {49, money(200, 9)},
                                    {58, money(0, 10)},
                                    {68, money(200, 10)}}));
    EXPECT_EQ(lines.at(11), columns({{68, money(260, 10)},
                                     {58, money(70, 10)},
                                     {48, money(330, 10)},
                                     {38, money(250, 10)},
                                     {28, money(80, 10)},
                                     {1, "Summen"}}));
    EXPECT_EQ(lines.size(), 12u);
  }
}

TEST_F(Turnover, TheContractsReadTheirOwnTables) {
  addOrders("vbest", "vauftr", "vvv");
  const Lines lines = printed(DRUMS, "", "", true);
  EXPECT_EQ(lines.at(7).substr(0, 12), " 000101 Adam");
  EXPECT_EQ(lines.at(9).substr(0, 12), " 004711 Berg");
}

TEST_F(Turnover, TheRangeIsReadByTheNumbersValue) {
  addOrders();
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> orders;
  } cases[] = {
      {"", "", {"000101", "000102", "004711"}},
      {"4711", "", {"004711"}},
      {"   102", "   102", {"000102"}},
      {"", "   101", {"000101"}},
      {"   102", "   101", {}},
      {"999999", "", {}},
  };
  for (const auto& c : cases) {
    const Lines lines = printed(DRUMS, c.from, c.to);
    std::vector<std::string> orders;
    for (const std::string& row : lines)
      if (row.size() > 7 && row[1] == '0') orders.push_back(row.substr(1, 6));
    EXPECT_EQ(orders, c.orders) << "'" << c.from << "' '" << c.to << "'";
    if (c.orders.empty()) {
      EXPECT_EQ(lines.size(), 4u) << "the totals line alone, at the top";
      EXPECT_TRUE(lines.back().starts_with(" Summen")) << lines.back();
    }
  }
}

TEST_F(Turnover, TheOpenBalancesShowTheOrdersMoreThanTwoCentsOffWhereverTheyStand) {
  const double balances[] = {0.01, 0.02, 0.03, -0.03};
  for (int order = 1; order <= 4; ++order) {
    append("auftr", {line(order, "1", "1", 100 + balances[order - 1])});
    append("vv", {payment(order, 100)});
  }
  setSettings({{"DMEU", "D"}});
  const auto shown = [](const Lines& lines, std::size_t row) { return lines.at(row).size() > 7; };
  const Lines all = printed(DRUMS0, "", "");
  EXPECT_FALSE(shown(all, 7));
  EXPECT_FALSE(shown(all, 8));
  EXPECT_TRUE(shown(all, 9));
  EXPECT_TRUE(shown(all, 10));
  EXPECT_EQ(all.at(12), columns({{68, amount(0, 10)},
                                 {58, amount(200, 10)},
                                 {48, amount(200, 10)},
                                 {38, amount(0, 10)},
                                 {28, amount(400.03, 10)},
                                 {1, "Summen"}}));
  for (int order = 1; order <= 4; ++order) {
    const std::string number = "     " + std::to_string(order);
    EXPECT_EQ(shown(printed(DRUMS0, number, number), 7), order > 2) << "order " << order << " alone";
  }
}

// Amounts past their widths keep every digit and a blank between them: the
// one that would touch its neighbour stands on a row of its own below, under
// its own head.
TEST_F(Turnover, AmountsPastTheirWidthsKeepEveryDigitAndABlankBetween) {
  setSettings({{"DMEU", "D"}});
  append("best", {{{"AUFTRNR", 1}, {"NAME", "Adam"}}});
  std::vector<tables::Record> lines;
  for (int k = 0; k < 20; ++k) {
    lines.push_back(line(1, "1", "1", 75000));
    lines.push_back(line(1, "2", "1", 65000));
  }
  append("auftr", lines);
  const Lines sheet = printed(DRUMS, "", "");
  const Lines expected = {
      columns({{1, "000001"}, {8, "Adam"}, {28, "1500000.00"}, {48, "2800000.00"}, {64, "0.00"}}),
      columns({{38, "1300000.00"}, {68, "2800000.00"}}), "",
      columns({{1, "Summen"}, {28, "1500000.00"}, {48, "2800000.00"}, {64, "0.00"}}),
      columns({{38, "1300000.00"}, {68, "2800000.00"}})};
  EXPECT_EQ(Lines(sheet.begin() + 7, sheet.begin() + 12), expected);
}

// Totals up to 999999.99 stand on the Summen line alone, each ending where
// the amounts under its head end.
TEST_F(Turnover, TotalsOfNineCharactersStandOnOneLineUnderTheirHeads) {
  setSettings({{"DMEU", "D"}});
  const struct {
    double own;
    double boughtIn;
    double paid;
  } cases[] = {{999999.99, 0, 999999.99}, {500000, 499999.99, 0}, {0, 999999.99, 999999.99}};
  // Amounts of at most 99999.99, as an order line holds them.
  const auto linesOf = [](int order, const char* kind, double sum) {
    std::vector<tables::Record> made;
    for (; sum > 0.005; sum = rt::toCents(sum - std::min(sum, 90000.0)))
      made.push_back(line(order, kind, "1", std::min(sum, 90000.0)));
    return made;
  };
  int order = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    // Two orders of their own each time, listed alone.
    const int first = ++order;
    const int second = ++order;
    const std::string from = "     " + std::to_string(first);
    append("auftr", linesOf(first, "1", c.own));
    append("auftr", linesOf(second, "2", c.boughtIn));
    // Paid on an order the list shows: one with lines.
    append("vv", {payment(c.own > 0 ? first : second, c.paid)});
    const Lines sheet = printed(DRUMS, from, "     " + std::to_string(order));
    const auto summen = std::ranges::find_if(sheet, [](const std::string& row) { return row.starts_with(" Summen"); });
    ASSERT_NE(summen, sheet.end());
    EXPECT_EQ(summen + 1, sheet.end()) << "nothing below the Summen line";
    const double total = rt::toCents(c.own + c.boughtIn);
    const std::pair<std::size_t, double> totals[] = {
        {37, c.own}, {47, c.boughtIn}, {57, total}, {67, c.paid}, {77, rt::toCents(total - c.paid)}};
    for (const auto& [end, amount] : totals) {
      const std::string shown = rt::trim(reports::amount(amount, 10));
      EXPECT_EQ(summen->substr(end + 1 - shown.size(), shown.size() + 1), shown + (end == 77 ? "" : " "))
          << shown << " ending at " << end << " in " << *summen;
    }
    const std::string heads = rt::utf8ToCp850(sheet.at(5));
    const std::pair<std::string, std::size_t> headEnds[] = {{"EL-", 37}, {"FL-", 47}, {"Gesamt", 57}, {"Saldo", 77}};
    for (const auto& [head, end] : headEnds) {
      ASSERT_NE(heads.find(head), std::string::npos) << head;
      EXPECT_LE(heads.find(head) + head.size(), end + 1) << head;
    }
  }
}

// A clock that moves on a second at each reading and notes what the
// progress row shows then.
class WatchingClock : public rt::Clock {
 public:
  explicit WatchingClock(std::function<std::string()> row) : row_(std::move(row)) {}
  rt::Date today() const override { return rt::Date::fromYmd(2024, 3, 15); }
  double seconds() const override {
    seen.push_back(row_());
    return now_ += 1;
  }
  mutable std::vector<std::string> seen;

 private:
  std::function<std::string()> row_;
  mutable double now_ = 8 * 3600;
};

// Printed, the list reads the time at every sixteenth order line and at its
// end, not at each: every reading sees the count the one before showed.
TEST_F(Turnover, APrintReadsTheClockEverySixteenthLineAndAtTheEnd) {
  std::vector<tables::Record> lines;
  for (int n = 0; n < 100; ++n) lines.push_back(line(1 + n / 10, "1", "1", n));
  append("auftr", lines);
  auto clock = std::make_shared<WatchingClock>([this] { return screen()[12]; });
  rt::setClock(clock);
  printed(DRUMS, "", "");
  std::vector<std::string> counts;
  for (const std::string& row : clock->seen)
    if (row.find(" von 100") != std::string::npos) counts.push_back(rt::trim(row));
  const std::vector<std::string> expected = {
      "Bitte warten ...  17 von 100", "Bitte warten ...  33 von 100", "Bitte warten ...  49 von 100",
      "Bitte warten ...  65 von 100", "Bitte warten ...  81 von 100", "Bitte warten ...  97 von 100"};
  EXPECT_EQ(counts, expected);
}

TEST_F(Turnover, ThirtyOrdersTakeThreeScreenPagesAndOnlyTheTurnoverListLetsTheUserLeave) {
  std::vector<tables::Record> lines;
  for (int order = 1; order <= 30; ++order) lines.push_back(line(order, "1", "1", order));
  append("auftr", lines);
  std::vector<int> lastOnPage;
  const auto lastOrder = [&] {
    for (int row = 24; row >= 7; --row)
      if (const std::string text = screen()[row]; text.size() > 7 && text[1] == '0') {
        lastOnPage.push_back(std::stoi(text.substr(1, 6)));
        return;
      }
  };
  keys().type("1").press(key::Enter, 2).type("j");
  for (int page = 0; page < 3; ++page) keys().look(lastOrder).press(key::Enter);
  DRUMS(false);
  EXPECT_EQ(lastOnPage, (std::vector<int>{14, 28, 30}));

  loadSettings();
  rt::console::setFunctionKey(10, "!     ");
  keys().type("1").press(key::Enter, 2).type("j").press(key::f(10));
  DRUMS(false);
  EXPECT_TRUE(keys().scriptDone()) << "F10 ends the turnover list at its first prompt";

  loadSettings();
  keys().type("1").press(key::Enter, 2).type("j").press(key::f(10)).press(key::Enter);
  lastOnPage.clear();
  keys().look(lastOrder).press(key::Enter);
  DRUMS0(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(lastOnPage, (std::vector<int>{30}));
}

}  // namespace
}  // namespace reports
