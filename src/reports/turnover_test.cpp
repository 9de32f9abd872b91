/*
 * Runs the turnover list and the open-balance list from typed keys to the finished output and
 * checks rows, columns and amounts. A test appends order lines, payments and, where names matter,
 * cases; print() then scripts the keys and calls the report, and the result is read from the
 * recorded sheets, the recorded page texts or the screen. Records stay in the tables for all runs
 * of a test, so repeated runs tell their data apart by the range of order numbers. A clock that
 * notes the progress row serves the tests on how often a print reads the time and redraws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
  // A KENNZ starting with 1 counts as own service, another as bought in, and an RN starting with 4
  // counts nowhere. With the euro at half the mark, a report reading the wrong amount field is off
  // by a factor of two.
  return {{"AUFTRNR", order}, {"KENNZ", kind}, {"RN", section}, {"BETRAG", mark}, {"BETRAGEU", mark / 2}};
}

tables::Record payment(int order, double mark) {
  return {{"AUFTRNR", order}, {"BEZ_BETRAG", mark}, {"BEZ_BETREU", mark / 2}};
}

// A sum in amounts of at most `most`, as fields of that width hold it.
std::vector<double> parts(double sum, double most) {
  // A sum of 200000 with most at 99999.99 gives 99999.99, 99999.99 and 0.02; a sum of 0 gives no
  // amounts. Rounding to cents at each step keeps floating-point residue from adding one more.
  std::vector<double> amounts;
  for (; sum > 0.005; sum = rt::toCents(sum - std::min(sum, most))) amounts.push_back(std::min(sum, most));
  return amounts;
}

class Turnover : public testing::ReportTest {
 protected:
  // Order 101: own 100, bought-in 50, section 4 left out, a credit of 20,
  // two payments of 30 and 40; order 4711: a bought-in statement line of 200
  // and no payment; order 102 has lines of section 4 alone.
  void addOrders(const char* cases = "best", const char* lines = "auftr", const char* payments = "vv") {
    // Order 102 gets no case record, so its line prints without a name.
    append(cases, {{{"AUFTRNR", 101}, {"NAME", "Adam"}}, {{"AUFTRNR", 4711}, {"NAME", "Berg"}}});
    append(lines, {line(101, "1", "1", 100), line(101, "2", "1", 50), line(101, "1", "4", 999),
                   line(101, "1", "2", -20), line(102, "1", "4", 5), line(4711, "2", "3", 200)});
    append(payments, {payment(101, 30), payment(101, 40)});
  }

  // A print over the range typed, confirmed with j.
  void print(void (*report)(bool), const std::string& from, const std::string& to, bool contracts = false) {
    loadSettings();
    // The whole script must stand before report() is called, since the report takes its keys while
    // it runs. The answer 2 chooses paper, where the screen test answers 1.
    keys().type("2").hesitate();
    for (const std::string& typed : {from, to}) {
      keys().type(typed);
      keys().press(key::Enter);
    }
    keys().type("j");
    report(contracts);
    EXPECT_TRUE(keys().scriptDone());
  }
  // The rows of the last sheet the line printer printed.
  Lines lastSheet() const {
    // Of a list over several sheets this is the one with the totals. Trailing blanks go, so that
    // row sizes depend on the visible text alone.
    Lines lines = sheets().back();
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
  Lines printed(void (*report)(bool), const std::string& from, const std::string& to, bool contracts = false) {
    print(report, from, to, contracts);
    return lastSheet();
  }
};

TEST_F(Turnover, AnOrderALineInTheLeadingCurrencyAndTheTotals) {
  addOrders();
  for (const char* currency : {"E", "D"}) {
    SCOPED_TRACE(currency);
    setSettings({{"DMEU", currency}});
    // Order 101 has own services of 100 - 20 = 80 marks, or 40 euros; part scales each expected
    // amount that way.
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
    // Lines of section 4 add nothing, yet the order keeps its row, because the control break goes
    // by the order number and not by the amounts.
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
    // Own 80, bought in 50 + 200 = 250, together 330, paid 70 and open 260. The totals advance two
    // rows from the last order in row 9, which leaves row 10 blank.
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
  // Only the contract tables are filled, so a lookup in the order tables would find neither lines
  // nor names.
  addOrders("vbest", "vauftr", "vvv");
  const Lines lines = printed(DRUMS, "", "", true);
  EXPECT_EQ(lines.at(7).substr(0, 12), " 000101 Adam");
  EXPECT_EQ(lines.at(9).substr(0, 12), " 004711 Berg");
}

TEST_F(Turnover, TheRangeIsReadByTheNumbersValue) {
  addOrders();
  // A blank upper field sets no bound, a start above the end stops at the first line read, and
  // 999999 starts behind the last order.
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
    // These order numbers print with leading zeros, so a 0 in column 1 tells an order row from the
    // heads, the rule and the totals.
    for (const std::string& row : lines)
      if (row.size() > 7 && row[1] == '0') orders.push_back(row.substr(1, 6));
    EXPECT_EQ(orders, c.orders) << "'" << c.from << "' '" << c.to << "'";
    if (c.orders.empty()) {
      // The totals start from row 1 and advance two, so they stand in row 3 and the sheet has four
      // rows.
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
  // A blank and six digits make 7 characters; a longer row shows more than the order number.
  const auto shown = [](const Lines& lines, std::size_t row) { return lines.at(row).size() > 7; };
  const Lines all = printed(DRUMS0, "", "");
  EXPECT_FALSE(shown(all, 7));
  EXPECT_FALSE(shown(all, 8));
  EXPECT_TRUE(shown(all, 9));
  EXPECT_TRUE(shown(all, 10));
  // Own services are added up line by line for all four orders, 100.01 + 100.02 + 100.03 + 99.97 =
  // 400.03; total and payments add up only the two orders shown in full, 100.03 + 99.97 = 200.
  EXPECT_EQ(all.at(12), columns({{68, amount(0, 10)},
                                 {58, amount(200, 10)},
                                 {48, amount(200, 10)},
                                 {38, amount(0, 10)},
                                 {28, amount(400.03, 10)},
                                 {1, "Summen"}}));
  // Listed alone, an order is closed by totals() instead of by a change of number, and must come
  // out the same.
  for (int order = 1; order <= 4; ++order) {
    const std::string number = "     " + std::to_string(order);
    EXPECT_EQ(shown(printed(DRUMS0, number, number), 7), order > 2) << "order " << order << " alone";
  }
}

// An order's amounts past their widths keep every digit and a blank between
// them: the one that would touch its neighbour stands on a row of its own
// below, under its own head. Its totals take the wider columns.
TEST_F(Turnover, AmountsPastTheirWidthsKeepEveryDigitAndABlankBetween) {
  setSettings({{"DMEU", "D"}});
  append("best", {{{"AUFTRNR", 1}, {"NAME", "Adam"}}});
  std::vector<tables::Record> lines;
  // Twenty lines of 75000 make 1500000.00 and twenty of 65000 make 1300000.00, ten characters each
  // in columns nine wide.
  for (int k = 0; k < 20; ++k) {
    lines.push_back(line(1, "1", "1", 75000));
    lines.push_back(line(1, "2", "1", 65000));
  }
  append("auftr", lines);
  const Lines sheet = printed(DRUMS, "", "");
  // 1500000.00 ends in column 37, so 1300000.00, which would begin in 38, moves to the row below.
  // The balance from column 68 does likewise, as the 0.00 paid ends in 67.
  const Lines expected = {columns({{1, "000001"}, {8, "Adam"}, {28, "1500000.00"}, {48, "2800000.00"}, {64, "0.00"}}),
                          columns({{38, "1300000.00"}, {68, "2800000.00"}}),
                          columns({{21, "EL-DM"}, {34, "FL-DM"}, {46, "Gesamt"}, {57, "Eingänge"}, {73, "Saldo"}}),
                          columns({{1, "Summen"},
                                   {16, "1500000.00"},
                                   {29, "1300000.00"},
                                   {42, "2800000.00"},
                                   {61, "0.00"},
                                   {68, "2800000.00"}})};
  ASSERT_GE(sheet.size(), 7u);
  EXPECT_EQ(Lines(sheet.begin() + 7, sheet.end()), expected);
}

// Totals stand on the Summen line alone, a blank at least between them:
// up to 999999.99 each ending where the amounts under its page head end,
// larger ones up to 99999999.99, negative ones too, under heads of their own
// in the row above that end where they end; on the page as on the line printer.
TEST_F(Turnover, TotalsStandOnOneLineUnderTheirHeads) {
  setSettings({{"DMEU", "D"}});
  const struct {
    double own;
    double boughtIn;
    double paid;
    bool ownHeads;
  } cases[] = {{999999.99, 0, 999999.99, false}, {500000, 499999.99, 0, false},       {0, 999999.99, 999999.99, false},
               {30573090.00, 0, 0, true},        {99999999.99, 0, 99999999.99, true}, {0, 1500000, 99999999.99, true}};
  // Counts on over the cases, because the records of earlier cases stay in the tables.
  int order = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    // Two orders of their own each time, listed alone; amounts as wide as their fields take them.
    const int first = ++order;
    // Own amounts go to first and bought-in ones to second; an order whose sum is 0 gets no lines
    // and is not listed.
    const int second = ++order;
    std::vector<tables::Record> lines, payments;
    for (const double amount : parts(c.own, 99999.99)) lines.push_back(line(first, "1", "1", amount));
    for (const double amount : parts(c.boughtIn, 99999.99)) lines.push_back(line(second, "2", "1", amount));
    // Paid on an order the list shows: one with lines.
    for (const double amount : parts(c.paid, 9999999.99))
      payments.push_back(payment(c.own > 0 ? first : second, amount));
    append("auftr", lines);
    append("vv", payments);
    const double total = rt::toCents(c.own + c.boughtIn);
    // In the last case 1500000 - 99999999.99 gives -98499999.99, the full twelve characters of a
    // wide column.
    const double figures[] = {c.own, c.boughtIn, total, c.paid, rt::toCents(total - c.paid)};
    const std::string names[] = {"EL-DM", "FL-DM", "Gesamt", "Eingänge", "Saldo"};
    const std::array<int, 5> ends = c.ownHeads ? std::array{25, 38, 51, 64, 77} : std::array{37, 47, 57, 67, 77};
    std::vector<std::pair<int, std::string>> heads, totals = {{1, "Summen"}};
    for (int n = 0; n < 5; ++n) {
      // A figure of nine characters such as 999999.99 that ends in column 37 begins in 37 + 1 - 9
      // = 29. Heads are measured in code page 850, where the ä of Eingänge is one byte and not two
      // as in UTF-8.
      const std::string figure = rt::trim(reports::amount(figures[n], 12));
      heads.push_back({ends[n] + 1 - static_cast<int>(rt::utf8ToCp850(names[n]).size()), names[n]});
      totals.push_back({ends[n] + 1 - static_cast<int>(figure.size()), figure});
    }
    for (const bool page : {false, true}) {
      SCOPED_TRACE(page ? "page" : "line printer");
      setSettings({{"F10", page ? "LPTA" : "LPT1"}});
      // A new recorder for each run makes documents().at(0) the one just printed.
      recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
      const rt::printer::PrintersScope printers(recorder_);
      print(DRUMS, rt::padLeft(std::to_string(first), 6), rt::padLeft(std::to_string(second), 6));
      if (!page) {
        const Lines sheet = lastSheet();
        ASSERT_GE(sheet.size(), 9u);
        EXPECT_EQ(sheet.back(), columns(totals));
        if (c.ownHeads) {
          EXPECT_EQ(sheet.at(sheet.size() - 2), columns(heads));
          continue;
        }
        EXPECT_EQ(sheet.at(sheet.size() - 2), "");
        // A page head begins where the amounts' own heads would end.
        const std::string pageHeads = rt::utf8ToCp850(sheet.at(5));
        for (int n = 0; n < 5; ++n) {
          const std::string head = rt::utf8ToCp850(names[n]);
          ASSERT_NE(pageHeads.find(head), std::string::npos) << names[n];
          // find() gives the first column and adding the size the one after the last, hence
          // ends[n] + 1.
          EXPECT_LE(pageHeads.find(head) + head.size(), static_cast<std::size_t>(ends[n] + 1)) << names[n];
        }
        continue;
      }
      // Each total at the height of "Summen".
      const auto& texts = recorder_->documents().at(0).pages.at(0).texts;
      const auto summen = std::ranges::find(texts, "Summen", &rt::printer::RecordingPrinter::Text::text);
      ASSERT_NE(summen, texts.end());
      std::vector<std::pair<int, std::string>> onItsLine = {{1, "Summen"}};
      // The figures are compared by index in their order of output; their columns are not checked
      // here, so the position stays 0.
      for (const auto& text : texts)
        if (text.at.y == summen->at.y && &text != &*summen) onItsLine.push_back({0, rt::trim(text.text)});
      ASSERT_EQ(onItsLine.size(), totals.size());
      for (std::size_t n = 1; n < totals.size(); ++n) EXPECT_EQ(onItsLine[n].second, totals[n].second);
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
    // Noted before the time is returned, the row is the one that stood on the screen when the
    // report asked.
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
  // Readings while the row shows no count are dropped. The last count is 1 + 6 * 16 = 97, as the
  // next step would pass 100.
  for (const std::string& row : clock->seen)
    if (row.find(" von 100") != std::string::npos) counts.push_back(rt::trim(row));
  const std::vector<std::string> expected = {"Bitte warten ...   1 von 100", "Bitte warten ...  17 von 100",
                                             "Bitte warten ...  33 von 100", "Bitte warten ...  49 von 100",
                                             "Bitte warten ...  65 von 100", "Bitte warten ...  81 von 100",
                                             "Bitte warten ...  97 von 100"};
  EXPECT_EQ(counts, expected);
}

// Over several sheets the screen changes only when the progress figure does:
// no change leaves the line as it was, none takes it away until the end.
TEST_F(Turnover, OnPaperTheScreenChangesOnlyWithTheProgressFigure) {
  std::vector<tables::Record> lines;
  for (int order = 1; order <= 150; ++order) lines.push_back(line(order, "1", "1", order));
  append("auftr", lines);
  // The rows come from the screen observer here; this clock only lets a second pass at each
  // reading.
  rt::setClock(std::make_shared<WatchingClock>([] { return std::string(); }));
  std::vector<std::string> shown;
  rt::console::console().screen().setObserver([this, &shown] { shown.push_back(rt::trim(screen()[12])); });
  printed(DRUMS, "", "");
  ASSERT_GE(sheets().size(), 3u);
  const auto first = std::ranges::find_if(shown, [](const std::string& row) { return row.ends_with(" von 150"); });
  // base() points one past the last match, so run includes it. With no match first is the end and
  // last the beginning, and the assertion below fails.
  const auto last = std::ranges::find_if(shown.rbegin(), shown.rend(), [](const std::string& row) {
                      return row.ends_with(" von 150");
                    }).base();
  ASSERT_LT(first, last);
  const std::vector<std::string> run(first, last);
  for (std::size_t n = 0; n < run.size(); ++n) {
    EXPECT_TRUE(run[n].starts_with("Bitte warten ...") && run[n].ends_with(" von 150")) << n << ": " << run[n];
    if (n > 0) {
      EXPECT_NE(run[n], run[n - 1]) << n;
    }
  }
  EXPECT_EQ(run.back(), "Bitte warten ... 150 von 150");
}

TEST_F(Turnover, ThirtyOrdersTakeThreeScreenPagesAndOnlyTheTurnoverListLetsTheUserLeave) {
  std::vector<tables::Record> lines;
  for (int order = 1; order <= 30; ++order) lines.push_back(line(order, "1", "1", order));
  append("auftr", lines);
  std::vector<int> lastOnPage;
  const auto lastOrder = [&] {
    // Goes up from the bottom row, so the first order row met is the last on the page.
    for (int row = 24; row >= 7; --row)
      if (const std::string text = screen()[row]; text.size() > 7 && text[1] == '0') {
        lastOnPage.push_back(std::stoi(text.substr(1, 6)));
        return;
      }
  };
  // The answer 1 chooses the screen; two ENTERs leave both range fields blank, which lists all
  // orders.
  keys().type("1").hesitate().press(key::Enter, 2).type("j");
  // look() notes the page while its prompt stands, before the ENTER that follows turns it.
  for (int page = 0; page < 3; ++page) keys().look(lastOrder).hesitate().press(key::Enter);
  DRUMS(false);
  EXPECT_EQ(lastOnPage, (std::vector<int>{14, 28, 30}));

  loadSettings();
  rt::console::setFunctionKey(10, "!     ");
  keys().type("1").hesitate().press(key::Enter, 2).type("j").press(key::f(10));
  DRUMS(false);
  EXPECT_TRUE(keys().scriptDone()) << "F10 ends the turnover list at its first prompt";

  loadSettings();
  keys().type("1").hesitate().press(key::Enter, 2).type("j").press(key::f(10)).press(key::Enter);
  lastOnPage.clear();
  // In the open-balance list F10 only turns the page: it passes the first prompt and ENTER the
  // second, so look() meets the third page, which ends with order 30.
  keys().look(lastOrder).press(key::Enter);
  DRUMS0(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(lastOnPage, (std::vector<int>{30}));
}

}  // namespace
}  // namespace reports
