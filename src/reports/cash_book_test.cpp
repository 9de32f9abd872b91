/*
 * Checks the cash book over a range of days: the printed sheets and, above all, the closing
 * balance stored for each day in both currencies. The fixture's start() scripts the output choice
 * and the range, print() runs the report and closes its tables, and balances() reads back what was
 * stored. The tests follow the opening balance, the carry over pages, and prints left early at the
 * screen, at the printer or at the range. Two more cut the storing short at its writes and lock
 * the stored records from a second process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/internal/formats.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/date.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/tables_testing.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using testing::columns;

const rt::Date kFirst = rt::Date::fromYmd(2024, 3, 4);

// An entry in the leading currency; the other currency's fields hold nonsense.
tables::Record entry(const rt::Date& day, double in, double out, const char* text = "Barzahlung") {
  // Both pairs of amount fields take the same numbers, so a print led by either currency adds up
  // the same figures.
  return {{"DATUM", day},  {"EINN", in}, {"EINNEU", in}, {"AUSG", out},
          {"AUSGEU", out}, {"TX", text}, {"BELEG", 7},   {"AUFTRNR", "  4711"}};
}

class CashBook : public testing::ReportTest {
 protected:
  // Prints the days, the keys the screen waits for scripted before; then
  // the tables the print left open are closed, so that the test reads them.
  void print(const rt::Date& from, const rt::Date& to, bool screen = false) {
    // The keys have to be scripted before DRBUCH() runs, as it asks for the output and the range
    // at once.
    start(from, to, screen);
    DRBUCH();
    rt::db::closeAll();
  }

  void start(const rt::Date& from, const rt::Date& to, bool screen = false) {
    loadSettings();
    // A 1 chooses the screen and a 2 the printer. On the screen the caller must script further
    // keys for the pages.
    keys().type(screen ? "1" : "2").type(from.text()).press(key::Enter).type(to.text()).press(key::Enter);
  }

  // The stored closing balances, day and both currencies.
  std::vector<std::string> balances() {
    // Days come in the order of the records, not of the dates, so a day stored anew stands behind
    // older records even if its date is earlier.
    std::vector<std::string> days;
    const std::vector<std::string> dates = column("kbbetrag", "DATUM");
    const std::vector<std::string> marks = column("kbbetrag", "BETRAG");
    const std::vector<std::string> euros = column("kbbetrag", "BETRAGEU");
    for (std::size_t i = 0; i < dates.size(); ++i) days.push_back(dates[i] + " " + marks[i] + " " + euros[i]);
    return days;
  }
};

TEST_F(CashBook, TheRangeIsAskedWhereTheOutputChoiceStoodWithNothingOfItsBoxLeft) {
  loadSettings();
  Lines asked;
  keys()
      .type("1")
      .hesitate()
      .look([&] { asked = screen(); })
      .type(kFirst.text())
      .press(key::Enter)
      .type(kFirst.text())
      .press(key::Enter, 2);
  DRBUCH();
  const std::string today = rt::today().text();
  // Within these rows only the two questions may stand; anything else would be left over from the
  // output choice.
  for (int row = 6; row <= 16; ++row) {
    const std::string expected = row == 11   ? columns({{15, "    Datum von "}, {30, today}})
                                 : row == 12 ? columns({{15, "    Datum bis "}, {30, today}})
                                             : "";
    std::string shown = asked.at(row);
    // The frame's character takes several bytes in UTF-8. Replaced by one blank, it lets the cut
    // at 63 below count columns.
    shown.replace(0, std::string("║").size(), " ");  // the frame
    EXPECT_EQ(rt::trimRight(shown.substr(0, 63)), expected) << "row " << row;
  }
}

TEST_F(CashBook, TheOpeningBalanceIsTheNearestStoredInTheHundredDaysBefore) {
  const struct {
    int back;
    double opening;
  } cases[] = {{1, 11}, {30, 22}, {100, 33}, {101, 0}};
  // A stored balance counts up to 100 days back: 100 still gives 33, while the 44 stored 101 days
  // back is ignored and the print opens with 0.
  rt::Date first = kFirst;
  for (const auto& c : cases) {
    // Each case moves on by 300 days, so that the balances of the case before lie out of reach.
    first = first + 300;
    // The 999 is stored for the first day itself and must not be taken, as only days before the
    // range can open it.
    append("kbbetrag", {{{"DATUM", first - c.back}, {"BETRAGEU", c.opening + (c.back == 101 ? 44 : 0)}},
                        {{"DATUM", first}, {"BETRAGEU", 999.0}}});
    append("kbbuch", {entry(first, 1, 0)});
    print(first, first);
    EXPECT_EQ(rt::trimRight(sheets().back().at(7)), columns({{0, "Übertrag / EUR"}, {58, amount(c.opening, 8)}}))
        << c.back << " days back";
  }
}

TEST_F(CashBook, ClosesEachDayAndStoresItsBalanceInBothCurrencies) {
  const rt::Date second = kFirst + 1;
  const rt::Date third = kFirst + 2;
  // Both currencies hold 1000, so the print opens with the same figure whichever one leads.
  append("kbbetrag", {{{"DATUM", kFirst - 1}, {"BETRAG", 1000.0}, {"BETRAGEU", 1000.0}}});
  // The days close with 1000 + 100 - 30 = 1070, then 1070 + 50 = 1120, then 1120 - 10 = 1110. The
  // last entry lies a day after the range and must be neither printed nor stored.
  append("kbbuch", {entry(kFirst, 100, 0, "Erste"), entry(kFirst, 0, 30, "Zweite"), entry(second, 50, 0),
                    entry(third, 0, 10), entry(third + 1, 5, 0)});
  print(kFirst, third);
  Lines sheet = sheets().back();
  for (std::string& line : sheet) line = rt::trimRight(line);
  const Lines expected = {
      "",
      columns({{1, "15.03.2024"}}),
      columns({{1, "Seite  1"}}),
      columns({{16, "Kassenbuch vom 04.03.2024 bis 06.03.2024"}}),
      columns({{16, std::string(40, '=')}}),
      columns({{0, "Datum"}, {11, "Auftr."}, {18, "Text"}, {48, "Beleg"}, {55, "EUR-Einnahme"}, {68, "EUR-Ausgabe"}}),
      std::string(79, '-'),
      columns({{0, "Übertrag / EUR"}, {58, amount(1000, 8)}}),
      "",
      columns(
          {{0, "04.03.2024"}, {11, "  4711"}, {18, "Erste"}, {49, "   7"}, {58, amount(100, 8)}, {70, amount(0, 8)}}),
      columns(
          {{0, "04.03.2024"}, {11, "  4711"}, {18, "Zweite"}, {49, "   7"}, {58, amount(0, 8)}, {70, amount(30, 8)}}),
      "",
      columns({{0, "Endsumme / EUR"}, {57, amount(1070, 9)}}),
      "",
      columns({{0, "05.03.2024"},
               {11, "  4711"},
               {18, "Barzahlung"},
               {49, "   7"},
               {58, amount(50, 8)},
               {70, amount(0, 8)}}),
      "",
      columns({{0, "Endsumme / EUR"}, {57, amount(1120, 9)}}),
      "",
      columns({{0, "06.03.2024"},
               {11, "  4711"},
               {18, "Barzahlung"},
               {49, "   7"},
               {58, amount(0, 8)},
               {70, amount(10, 8)}}),
      "",
      columns({{0, "Endsumme / EUR"}, {57, amount(1110, 9)}}),
  };
  EXPECT_EQ(sheet, expected);
  // The record of the day before the range stays as it was. Only the three printed days are added.
  EXPECT_EQ(balances(), (std::vector<std::string>{"20240303 1000 1000", "20240304 2092 1070", "20240305 2190 1120",
                                                  "20240306 2170 1110"}))
      << "whole marks shown: 1070 EUR are 2092.74 DM";

  // With marks leading, the same figures are summed as marks and the euros are worked out from
  // them. The day's record is overwritten in place, so it is still the second one.
  setSettings({{"DMEU", "D"}});
  print(kFirst, kFirst);
  EXPECT_EQ(balances().at(1), "20240304 1070 547") << "1070 DM are 547.08 EUR";
}

TEST_F(CashBook, TheSameRangeTwiceKeepsOneRecordADayWithItsBalance) {
  append("kbbuch", {entry(kFirst, 10, 0), entry(kFirst + 1, 20, 0)});
  // The second run must not open with what the first stored for these days; otherwise the first
  // day would close with more than 10.
  for (int run = 0; run < 2; ++run) {
    print(kFirst, kFirst + 1);
  }
  // The second day adds to the first: 10 + 20 = 30 EUR, which are 58.67 DM and show as 58.
  EXPECT_EQ(balances(), (std::vector<std::string>{"20240304 19 10", "20240305 58 30"}));
}

TEST_F(CashBook, APageCarriesTheBalanceOver) {
  // Five entries of 1 and five of 10 are more than one screen page holds.
  std::vector<tables::Record> entries(5, entry(kFirst, 1, 0));
  for (int i = 0; i < 5; ++i) entries.push_back(entry(kFirst + 1, 10, 0));
  append("kbbuch", entries);
  std::string carried;
  start(kFirst, kFirst + 1, true);
  // The first Enter turns the page, the look then reads the carry in row 7 of the second page, and
  // the last Enter ends the list.
  keys().press(key::Enter).look([&] { carried = screen()[7]; }).press(key::Enter);
  DRBUCH();
  EXPECT_TRUE(keys().scriptDone());
  // The first page held the five entries of 1 and four of 10, so 5 + 40 = 45 is carried over, in
  // the middle of a day.
  EXPECT_EQ(carried, columns({{0, "Übertrag / EUR"}, {58, amount(45, 8)}}));
}

TEST_F(CashBook, LeavingAtTheSecondPageKeepsTheDaysClosedOnTheFirst) {
  std::vector<tables::Record> entries(5, entry(kFirst, 1, 0));
  for (int i = 0; i < 5; ++i) entries.push_back(entry(kFirst + 1, 10, 0));
  append("kbbuch", entries);
  start(kFirst, kFirst + 1, true);
  // The exclamation mark leaves the list where the first page waits for a key.
  keys().type("!");
  DRBUCH();
  EXPECT_TRUE(keys().scriptDone());
  // The second day still had an entry to come, so it was never closed and no balance of it is
  // stored, not even the 40 already listed.
  EXPECT_EQ(balances(), (std::vector<std::string>{"20240304 9 5"}));
}

// Only paper put in by hand waits for each new sheet; Esc there ends the
// print after the sheet printed, with the days closed before it stored.
TEST_F(CashBook, OnlyAHandFedPrinterWaitsForASheetAndEscThereEndsThePrint) {
  // Ten entries of 1 and forty of 10 fill two sheets, and the sheet ends within the second day.
  // The days close with 10 and 410 EUR.
  std::vector<tables::Record> entries(10, entry(kFirst, 1, 0));
  for (int i = 0; i < 40; ++i) entries.push_back(entry(kFirst + 1, 10, 0));
  append("kbbuch", entries);
  const std::vector<std::string> everyDay = {"20240304 19 10", "20240305 801 410"};
  const struct Case {
    const char* name;
    const char* port;
    bool handFed;
    int key;  // pressed at the new sheet; 0 for none asked
    std::size_t pages;
    std::vector<std::string> balances;  // as the runs so far leave them
    // The cases run on the same tables, so their order matters: Esc comes first, while the second
    // day has no balance yet.
    const char* said;                   // on the screen when the key is pressed
  } cases[] = {
      {"hand-fed, Esc", "LPT1", true, key::Esc, 1, {"20240304 19 10"}, "Neue Seite einlegen ... ENTER ..."},
      {"hand-fed, Enter", "LPT1", true, key::Enter, 2, everyDay, "Neue Seite einlegen ... ENTER ..."},
      {"spooled", "LPT1", false, 0, 2, everyDay, ""},
      {"into a PDF", "LPTA", true, 0, 2, everyDay, ""},
  };
  const auto shows = [this](const std::string& text) {
    const std::vector<std::string> rows = screen();
    return std::ranges::any_of(rows, [&](const std::string& row) { return rt::trim(row) == text; });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the PDF case the printer is hand-fed too, but the port LPTA makes a document, which needs
    // no paper put in.
    recorder_->setHandFed(c.handFed);
    loadSettings({{"F10", c.port}});
    keys().type("2").type(kFirst.text()).press(key::Enter).type((kFirst + 1).text()).press(key::Enter);
    if (c.key != 0) keys().look([&] { EXPECT_TRUE(shows(c.said)); }).hesitate().press(c.key);
    // After Esc the user is told the last day stored, the one closed on the printed sheet, and has
    // to confirm it.
    if (c.key == key::Esc)
      keys()
          .look([&] { EXPECT_TRUE(shows("Tages-Endbeträge gespeichert bis zum 04.03.2024.")); })
          .hesitate()
          .press(key::Enter);
    DRBUCH();
    rt::db::closeAll();
    EXPECT_TRUE(keys().scriptDone());
    // A PDF shows up among the documents with its pages, while a print to a port is a job whose
    // sheets are counted by their form feeds.
    if (std::string_view(c.port) == "LPTA") {
      EXPECT_EQ(recorder_->documents().back().pages.size(), c.pages);
    } else {
      EXPECT_EQ(std::ranges::count(recorder_->jobs().back().bytes, '\f'), static_cast<long>(c.pages));
      // Ended by Esc or not, the job must be finished and not left open at the printer.
      EXPECT_EQ(recorder_->jobs().back().state, rt::printer::RecordingPrinter::Job::State::Finished);
    }
    EXPECT_EQ(balances(), c.balances);
  }
}

// Cut before each write, the balances of the printed days are all as before
// the print or all as it stores them, the days stored anew and those
// overwritten alike.
TEST_F(CashBook, ThePrintsBalancesCutAtAnyWriteAreAllStoredOrNone) {
  // Two of the four printed days already have a balance, 5 and 7, so the print has to overwrite
  // records as well as append them.
  append("kbbetrag", {{{"DATUM", kFirst - 1}, {"BETRAGEU", 1000.0}},
                      {{"DATUM", kFirst + 1}, {"BETRAGEU", 5.0}},
                      {{"DATUM", kFirst + 3}, {"BETRAGEU", 7.0}}});
  append("kbbuch",
         {entry(kFirst, 10, 0), entry(kFirst + 1, 20, 0), entry(kFirst + 2, 0, 30), entry(kFirst + 3, 40, 0)});
  // Kept only now, with the tables filled, so that each restore brings back this state before the
  // next cut.
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"kbbetrag"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] { print(kFirst, kFirst + 3); };
  // Past the first days' writes, every second one.
  run.next = [](std::size_t cut) { return cut < 12 ? cut + 1 : cut + 2; };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 14u);
  // The old records keep their places with new amounts, and the 4th and 6th of March follow as
  // appended. The balances run 1010, 1030, 1000, 1040.
  EXPECT_EQ(balances(), (std::vector<std::string>{"20240303 0 1000", "20240305 2014 1030", "20240307 2034 1040",
                                                  "20240304 1975 1010", "20240306 1955 1000"}));
}

TEST_F(CashBook, AnotherStationCanLockEveryStoredDayAfterThePrint) {
  append("kbbuch", {entry(kFirst, 10, 0), entry(kFirst + 1, 20, 0), entry(kFirst + 2, 30, 0)});
  start(kFirst, kFirst + 2);
  // Called without closeAll(), since a lock the print still held would vanish with the closing of
  // its tables.
  DRBUCH();
  ASSERT_TRUE(rt::db::area(3).isOpen()) << "the print leaves its tables open";
  const pid_t other = rt::db::testing::spawn([] {
    // The exit code tells the failures apart: 1 if the table can't be opened, 2 if a record is
    // locked, 3 if there are not three records.
    rt::db::WorkArea& balances = rt::db::area(10);
    if (!balances.use("C:\\QIRA\\kbbetrag", {.alias = "ANDERE"})) return 1;
    for (rt::db::RecNo record = 1; record <= balances.lastRec(); ++record)
      if (!balances.lock(record)) return 2;
    return balances.lastRec() == 3 ? 0 : 3;
  });
  EXPECT_EQ(rt::db::testing::exitCode(other), 0);
}

// No entry in the range: its first day closes with the opening balance,
// which a later print then finds on the day before its own range.
TEST_F(CashBook, ARangeWithoutEntriesStoresTheOpeningBalanceForItsFirstDay) {
  append("kbbetrag", {{{"DATUM", kFirst - 3}, {"BETRAG", 1000.0}, {"BETRAGEU", 500.0}}});
  // The entries lie just outside the range, on the days before and after it.
  append("kbbuch", {entry(kFirst - 5, 1, 0), entry(kFirst + 2, 1, 0)});
  print(kFirst, kFirst + 1);
  // Nothing is stored for the second day. The marks are worked out anew from the 500 EUR as 977,
  // not copied from the 1000 in the older record.
  EXPECT_EQ(balances(), (std::vector<std::string>{"20240301 1000 500", "20240304 977 500"}))
      << "whole marks shown: 500 EUR are 977.92 DM";
  // The sum stands in row 3, where a print with entries has its title.
  EXPECT_EQ(rt::trimRight(sheets().back().at(3)), columns({{0, "Endsumme / EUR"}, {57, amount(500, 9)}}));
}

TEST_F(CashBook, APrinterGivenUpStoresNoBalance) {
  append("kbbuch", {entry(kFirst, 10, 0)});
  // With the port not ready the print asks what to do, and the A typed below gives it up.
  recorder_->setPortReady(false);
  start(kFirst, kFirst);
  keys().hesitate().type("A");
  DRBUCH();
  rt::db::closeAll();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_TRUE(balances().empty());
}

TEST_F(CashBook, ARangeBackwardsIsRefusedAndAskedAgain) {
  append("kbbuch", {entry(kFirst, 10, 0)});
  std::string said;
  start(kFirst + 1, kFirst);
  // The refusal is read from the screen before the range is typed again, this time as a single
  // day.
  keys().look([&] { said = screen()[14]; }).type("04.03.2024\r04.03.2024\r");
  DRBUCH();
  rt::db::closeAll();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(said.find("Das Datum von liegt nach dem Datum bis !"), std::string::npos) << said;
  // Only the day of the second range is stored, so nothing came of the refused one.
  EXPECT_EQ(balances(), (std::vector<std::string>{"20240304 19 10"}));
}

// Asked again for a wrong range, the user can still leave with Esc: nothing is printed or stored.
TEST_F(CashBook, EscLeavesTheRangeWithoutAPrint) {
  append("kbbuch", {entry(kFirst, 10, 0)});
  // Both ways out are tried: Esc at the first question, and Esc after a backward range was
  // refused.
  for (bool afterARefusal : {false, true}) {
    loadSettings();
    keys().type("2").hesitate();
    if (afterARefusal) keys().type((kFirst + 1).text()).type(kFirst.text());
    keys().press(key::Esc);
    // What was typed is dropped only when the clerk says so.
    if (afterARefusal) keys().type("j");
    DRBUCH();
    rt::db::closeAll();
    EXPECT_TRUE(keys().scriptDone()) << afterARefusal;
    EXPECT_TRUE(recorder_->jobs().empty()) << afterARefusal;
    EXPECT_TRUE(balances().empty()) << afterARefusal;
  }
}

}  // namespace
}  // namespace reports
