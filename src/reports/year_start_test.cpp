#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/date.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "tables/tables_testing.h"

namespace reports {
namespace {

namespace key = rt::console::key;

rt::Date day(int year, int month, int dayOfMonth) { return rt::Date::fromYmd(year, month, dayOfMonth); }

class YearStart : public testing::ReportTest {
 protected:
  YearStart() {
    const auto article = [](const char* number, double stock) {
      return tables::Record{
          {"ART_LEI", number}, {"BESTAND", stock}, {"MGJAHR", 12.0}, {"UMSATZ", 99.5}, {"UMSATZEU", 50.87}};
    };
    append("art", {article("A", 15), article("B", 10), article("C", 30), article("D", 0), article("F", 5)});
    const auto receipt = [](const char* number, const rt::Date& date, double quantity) {
      return tables::Record{{"ART_LEI", number}, {"DATUM", date}, {"ANZ", quantity}};
    };
    // Stored out of their order, so that the run has to sort them.
    append("lzu",
           {receipt("A", day(2023, 6, 1), 10), receipt("A", day(2023, 11, 1), 10), receipt("A", day(2023, 1, 1), 10),
            receipt("B", day(2023, 2, 1), 4), receipt("B", day(2023, 3, 1), 6), receipt("C", day(2023, 2, 1), 10),
            receipt("C", day(2023, 3, 1), 10), receipt("D", day(2023, 2, 1), 3), receipt("D", day(2023, 3, 1), 4),
            receipt("E", day(2023, 2, 1), 2), receipt("E", day(2023, 3, 1), 3), receipt("F", day(2023, 11, 2), 5),
            receipt("F", day(2024, 1, 28), 5), receipt("F", day(2023, 3, 15), 5)});
  }

  // Each receipt in stored order: its article, quantity and "-" when deleted.
  std::vector<std::string> receipts() {
    std::vector<std::string> found;
    rt::db::setDeletedHidden(false);
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\lzu", {.alias = "PRUEFEN"}));
    for (area.goTop(); !area.eof(); area.skip())
      found.push_back(rt::trim(area.get("ART_LEI").text()) + std::to_string(static_cast<int>(area.get("ANZ").num())) +
                      (area.deleted() ? "-" : ""));
    area.close();
    rt::db::setDeletedHidden(true);
    return found;
  }

  const std::vector<std::string> untouched_ = {"A10", "A10", "A10", "B4", "B6", "C10", "C10",
                                               "D3",  "D4",  "E2",  "E3", "F5", "F5",  "F5"};
};

TEST_F(YearStart, KeepsTheNewestReceiptsThatMakeUpTheStockAndZeroesTheYearsFigures) {
  keys().type("j").type("j");
  ERLZU();
  EXPECT_TRUE(keys().scriptDone());
  rt::db::closeAll();
  EXPECT_EQ(receipts(), (std::vector<std::string>{"A5", "A10", "A10-", "B4", "B6", "C10", "C10", "D3-", "D0", "E2-",
                                                  "E0", "F5-", "F5", "F5-"}));
  for (const char* field : {"UMSATZ", "UMSATZEU", "MGJAHR"})
    EXPECT_EQ(column("art", field), (std::vector<std::string>{"0", "0", "0", "0", "0"})) << field;
  EXPECT_FALSE(anyFile("xtemp"));
}

// Cut before each write: the articles' figures and the receipts are all as
// before the run or all as after it.
TEST_F(YearStart, ARunCutAtAnyWriteLeavesArticlesAndReceiptsAsBeforeOrAsAfterIt) {
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"art", "lzu"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] {
    keys().type("j").type("j");
    ERLZU();
  };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 20u);
}

TEST_F(YearStart, OnlyALowerCaseJaStartsIt) {
  const struct { std::vector<std::string> answers; } cases[] = {{{"J"}}, {{"n"}}, {{"j", "N", " ", "n"}}};
  for (const auto& c : cases) {
    for (const std::string& answer : c.answers)
      if (answer == " ")
        keys().press(key::Enter);
      else
        keys().type(answer);
    ERLZU();
    EXPECT_TRUE(keys().scriptDone());
    rt::db::closeAll();
    EXPECT_EQ(receipts(), untouched_);
    EXPECT_EQ(column("art", "MGJAHR").at(0), "12");
  }
}

// The screen's rows as one text, frames left out, so that a box's lines cut
// at their words read as the sentences they are.
std::string screenText() {
  std::string text;
  for (std::string line : rt::console::testing::screenLines(rt::console::console().screen())) {
    for (const char* frame : {"│", "─", "┌", "┐", "└", "┘", "║", "═", "╔", "╗", "╚", "╝"})
      for (std::size_t at; (at = line.find(frame)) != std::string::npos;)
        line.replace(at, std::string(frame).size(), " ");
    if (!rt::trim(line).empty()) text += rt::trim(line) + " ";
  }
  return text;
}

// While another station has the article table open, the run, which needs it
// alone, says so from the first half second on: which station and what it
// does there, the seconds counting; asked afterwards, it runs once the
// station has let the table go.
TEST_F(YearStart, WaitsToldForTheArticleTableAnotherStationHasOpen) {
  auto other = std::make_unique<tables::testing::OtherStation>([] {
    rt::db::listHeldRecords();
    rt::db::setStationName("LAGER");
    rt::db::setStationActivity("1.7 Artikel- und Leistungs-Datei: Anzeigen");
    return rt::db::area(1).use("C:\\QIRA\\art");
  });
  ASSERT_TRUE(other->holding());
  const std::string held =
      "ART.DBF wird hier allein gebraucht und ist an der Station LAGER (1.7 Artikel- und Leistungs-Datei: Anzeigen) "
      "geöffnet.";
  std::string noticed, asked;
  rt::console::console().screen().setObserver([&] {
    const std::string text = screenText();
    if (noticed.empty() && text.find("Bitte warten") != std::string::npos) noticed = text;
  });
  keys().type("j").type("j").look([&] {
    asked = screenText();
    other.reset();
  });
  keys().hesitate().type("j");
  ERLZU();
  rt::console::console().screen().setObserver({});
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(noticed.find("Bitte nicht stören - ich arbeite"), std::string::npos) << noticed;
  EXPECT_NE(noticed.find(held + " Bitte warten ... seit 0 Sekunden"), std::string::npos) << noticed;
  EXPECT_NE(asked.find("Datensatz ist schon gesperrt " + held + " Weitermachen? (Nein beendet das Programm)"),
            std::string::npos)
      << asked;
  rt::db::closeAll();
  for (const char* field : {"UMSATZ", "UMSATZEU", "MGJAHR"})
    EXPECT_EQ(column("art", field), (std::vector<std::string>{"0", "0", "0", "0", "0"})) << field;
}

}  // namespace
}  // namespace reports
