/*
 * Runs the list of deaths by cemetery against five prepared cases and reads the result back from
 * the recorded sheets or the screen. The fixture fills the case table once per test; its helper
 * then scripts the keys for one selection, starts the report and cuts the names out of the newest
 * sheet. Keys have to be queued before the report is called, because the report consumes them
 * while it runs. Sheets pile up within a test, so the helper remembers how many it has already
 * seen.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using testing::columns;

class CemeteryCases : public testing::ReportTest {
 protected:
  CemeteryCases() {
    const auto died = [](int year, int month) { return rt::Date::fromYmd(year, month, 10); };
    // The cases differ in just what the selections look at. Two share a cemetery but died in
    // different years, Nordheim shares four letters with Nordfriedhof, and case 5 has neither
    // cemetery nor date.
    append("best", {{{"AUFTRNR", 1},
                     {"NAME", "Nord"},
                     {"VORNAME", "Eins"},
                     {"BEIFRIED", "Nordfriedhof"},
                     {"GESTORBEN", died(2023, 5)},
                     {"ANSP_NAME", "Kind"},
                     {"ANSP_VNAME", "Karl"},
                     {"ANSP_STR", "Weg 1"},
                     {"ANSP_ORT", "Stadt"}},
                    {{"AUFTRNR", 2},
                     {"NAME", std::string("Süd"_cp850)},
                     {"VORNAME", "Zwei"},
                     {"BEIFRIED", std::string("Südfriedhof"_cp850)},
                     {"GESTORBEN", died(2024, 1)}},
                    {{"AUFTRNR", 3},
                     {"NAME", "Nord"},
                     {"VORNAME", "Drei"},
                     {"BEIFRIED", "Nordfriedhof"},
                     {"GESTORBEN", died(2024, 2)}},
                    {{"AUFTRNR", 4},
                     {"NAME", "Heim"},
                     {"VORNAME", "Vier"},
                     {"BEIFRIED", "Nordheim"},
                     {"GESTORBEN", died(2024, 3)}},
                    {{"AUFTRNR", 5}, {"NAME", "Ohne"}, {"VORNAME", "Fuenf"}}});
  }

  // The deceased listed for the entries typed: cemetery, months and year.
  // A selection that finds nothing waits for a key after saying so.
  Lines listed(const std::vector<std::string>& typed, bool nothingFound = false) {
    loadSettings();
    keys().type("2").hesitate();
    // The report asks four questions, so entries missing from the list are answered with a bare
    // Enter.
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string entry = i < typed.size() ? typed[i] : "";
      keys().type(entry);
      keys().press(key::Enter);
    }
    if (nothingFound) keys().hesitate().press(key::Enter);
    DRFRIED();
    EXPECT_TRUE(keys().scriptDone());
    Lines names;
    const std::vector<Lines> printed = sheets();
    // A run that prints nothing adds no sheet. Without this comparison the last sheet of an
    // earlier run would be read as the result of this one.
    if (printed.size() > sheetsBefore_)
      for (std::size_t row = 7; row < printed.back().size(); row += 4)
        names.push_back(rt::trim(rt::cp850ToUtf8(rt::utf8ToCp850(printed.back()[row]).substr(25, 20))));
    sheetsBefore_ = printed.size();
    return names;
  }

  std::size_t sheetsBefore_ = 0;
};

TEST_F(CemeteryCases, ListsTheCemeteriesThatBeginWithTheTextWithinTheMonthsAndYear) {
  // Months are compared without regard to the year: from month 3 on, both May 2023 and March 2024
  // remain. Case 5 comes first in the open selection, as its blank cemetery sorts before letters,
  // and drops out as soon as a month or year is given.
  const struct {
    std::vector<std::string> typed;
    Lines names;
  } cases[] = {
      {{"Nord"}, {"Nord, Eins", "Nord, Drei", "Heim, Vier"}},
      {{"Nordf"}, {"Nord, Eins", "Nord, Drei"}},
      {{}, {"Ohne, Fuenf", "Nord, Eins", "Nord, Drei", "Heim, Vier", "Süd, Zwei"}},
      {{"", "2", "3", "2024"}, {"Nord, Drei", "Heim, Vier"}},
      {{"", "", "", "2023"}, {"Nord, Eins"}},
      {{"", "3"}, {"Nord, Eins", "Heim, Vier"}},
      {{"", "", "1"}, {"Süd, Zwei"}},
      {{"Ost"}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listed(c.typed, c.names.empty()), c.names) << (c.typed.empty() ? "" : c.typed[0]);
  EXPECT_FALSE(anyFile("temp"));
}

TEST_F(CemeteryCases, ACaseTakesFourRows) {
  // May leaves just case 1 of the two Nordfriedhof cases, so rows 7 to 9 belong to a single case.
  listed({"Nordf", "5", "5"});
  const Lines sheet = sheets().back();
  EXPECT_EQ(rt::trimRight(sheet.at(2)), columns({{12, "Übersicht Bestattungs-Fälle nach Friedhöfen"}}));
  EXPECT_EQ(rt::trimRight(sheet.at(5)), columns({{10, "Friedhof"}, {25, "Verstorbener"}, {50, "gestorben"}}));
  EXPECT_EQ(rt::trimRight(sheet.at(7)), columns({{10, "Nordfriedhof"}, {25, "Nord, Eins"}, {50, "10.05.2023"}}));
  EXPECT_EQ(rt::trimRight(sheet.at(8)), columns({{10, "Ansp.-Partner:"}, {25, "Kind, Karl"}}));
  EXPECT_EQ(rt::trimRight(sheet.at(9)), columns({{25, "Weg 1, Stadt"}}));
  EXPECT_EQ(sheet.size(), 10u) << "the fourth row stays empty";
}

// A name longer than its column goes on below it, broken at a blank where it
// has one; the contact person follows the whole name.
TEST_F(CemeteryCases, ACemeterysWholeNameStandsInItsColumn) {
  const struct {
    const char* cemetery;
    Lines column;
  } cases[] = {
      {"Waldfriedhof Quellbrunn", {"Waldfriedhof", "Quellbrunn"}},
      {"Friedhof am Alten Kirchberg", {"Friedhof am", "Alten", "Kirchberg"}},
      {"Hauptfriedhofkapellenanlage", {"Hauptfriedhofk", "apellenanlage"}},
  };
  // Counting on from 10 gives the added cases the numbers 11 to 13, clear of the fixture's 1 to 5.
  double number = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cemetery);
    append("best", {{{"AUFTRNR", ++number},
                     {"NAME", "Nord"},
                     {"VORNAME", "Eins"},
                     {"BEIFRIED", c.cemetery},
                     {"GESTORBEN", rt::Date::fromYmd(2023, 5, 10)},
                     {"ANSP_NAME", "Kind"},
                     {"ANSP_VNAME", "Karl"}}});
    // Eight letters are enough to single out the case just added: neither the fixture's cemeteries
    // nor the other two names begin with them.
    listed({std::string(c.cemetery).substr(0, 8)});
    const Lines sheet = sheets().back();
    Lines column;
    for (std::size_t row = 7; row < 7 + c.column.size(); ++row)
      column.push_back(rt::trimRight(sheet.at(row).substr(10, 14)));
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(rt::trimRight(sheet.at(7)), columns({{10, c.column[0]}, {25, "Nord, Eins"}, {50, "10.05.2023"}}));
    // The contact row moves down with the name: two name rows put it on row 9, three on row 10.
    EXPECT_EQ(rt::trimRight(sheet.at(7 + c.column.size())), columns({{10, "Ansp.-Partner:"}, {25, "Kind, Karl"}}));
  }
}

// Months from 13 to 12 hold no date of death: the user reads so, and no sheet
// comes out of the printer.
TEST_F(CemeteryCases, ASelectionThatFindsNothingSaysSoAndPrintsNothing) {
  // Output 1 is the screen and 2 the printer; the message has to appear for both.
  for (const char* output : {"1", "2"}) {
    SCOPED_TRACE(output);
    loadSettings();
    std::string said;
    // The first Enter leaves the cemetery open, and the last two confirm month 12 and an open
    // year.
    keys().type(output).hesitate().press(key::Enter).type("13").press(key::Enter).type("12").press(key::Enter, 2);
    // The message is caught while the report still waits for a key, since the screen may have
    // changed by the time it returns.
    keys().look([&] {
      for (const std::string& row : screen())
        if (row.find("Keine Einträge für diese Auswahl.") != std::string::npos) said = row;
    });
    keys().hesitate().press(key::Enter);
    DRFRIED();
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_NE(said, "");
    EXPECT_TRUE(recorder_->jobs().empty());
  }
}

}  // namespace
}  // namespace reports
