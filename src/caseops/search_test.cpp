/*
 * Drives the case search through its real windows: a script answers the number prompt and the pick
 * window in turn, and the tests check which case is current afterwards. Each test goes through the
 * fixture's search(), which opens the tables, starts on case 4712, runs Suchen and closes
 * everything again. An expected 4712 therefore means that the search was left without a find. The
 * window titles are collected on the way, to prove which windows opened and in which order.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"

namespace caseops {
namespace {

using namespace rt::literals;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Windows = std::vector<std::pair<std::string, testing::Step>>;

// The names by which the script expects the windows: the prompt for a number or text, and the list
// to pick from.
constexpr const char* kPrompt = "modalDialog";
constexpr const char* kWindow = "caseSearch";

// Case 4712 shown among others whose deceased, clients and streets tell the
// kinds of search apart.
class Search : public testing::CaseOpsTest {
 protected:
  // Both tables get the same cases, so that a search can run on either with the same expected
  // numbers.
  Search() {
    for (const char* table : {"best", "vbest"}) addCases(table);
  }

  // The order matters: 4712 is the second record, where search() starts. The names of 5000 and
  // 5001 differ only in their 26th letter, one past the 25 that the search uses.
  void addCases(const char* table) {
    append(table, {
                      {{"AUFTRNR", 4711.0}, {"NAME", "Meier"}, {"STRASSE", "Am Markt 1"}, {"ANSP_NAME", "Schulz"}},
                      {{"AUFTRNR", 4712.0}, {"NAME", "Müller"_cp850}, {"STRASSE", "Bachweg 2"}, {"ANSP_NAME", "Weber"}},
                      {{"AUFTRNR", 1234.0}, {"NAME", "Zander"}, {"STRASSE", "Lindenallee"}, {"ANSP_NAME", "Meier"}},
                      {{"AUFTRNR", 5000.0}, {"NAME", "Abcdefghijklmnopqrstuvwxya"}, {"STRASSE", "Hauptstr. 1"}},
                      {{"AUFTRNR", 5001.0}, {"NAME", "Abcdefghijklmnopqrstuvwxyb"}, {"STRASSE", "Hauptstr. 9"}},
                  });
  }

  // Suchen over the shown case 4712 with the windows that open in turn; the
  // number of the case work area 1 stands on then (0 at the end).
  int search(const Windows& windows, bool preNeed = false) {
    // The tables are opened anew for each search, as the previous one closed them, and record 2 is
    // case 4712.
    openCases(preNeed);
    rt::db::area(1).goTo(2);
    // One test runs many searches, and the titles of the one before must not count for the next.
    titles.clear();
    {
      Script script;
      for (const auto& [name, step] : windows) script.then(name, titled(titles, step));
      rt::Value aData1 = rt::Value::array();
      Suchen(nullptr, aData1, 350, 500);
      const int shown = static_cast<int>(rt::db::area(1).get("AUFTRNR").num());
      // The image handed back must be of the record the work area stands on, whether the search
      // found a case or was left.
      EXPECT_EQ(aData1.elements().at(position("AUFTRNR")).num(), shown) << "image of another record";
      // The search must clean up after itself: area 1 selected and in its first order, and the
      // second copy of the table closed.
      EXPECT_EQ(rt::db::selected(), 1);
      EXPECT_EQ(rt::db::area(1).order(), 1);
      EXPECT_FALSE(rt::db::area(11).isOpen());
      rt::db::closeAll();
      return shown;
    }
  }

  std::vector<std::string> titles;
};

TEST_F(Search, ANumberOrATextFindsTheCaseAndEveryOtherWayOutStaysOnTheCaseShown) {
  struct Case {
    const char* name;
    Windows windows;
    int found;
    std::vector<std::string> titles;
  };
  const std::string first = "Auftrag-Nr. eingeben :";
  const std::string again = "Andere Auftrag-Nr. :";
  const auto window = [](const char* text) { return "Bestattungsfall suchen zu  >" + std::string(text) + "<"; };
  // The prompt opens again after a miss (9999) or a text of no kind (#x), now with the other
  // title. "Meier" is searched as "V Meier", while "v meier" keeps its small letter in the title.
  // "V Zz" sorts behind Zander, so the list stands past its last entry and Enter picks number 0,
  // which ends the search on the case shown.
  const Case cases[] = {
      {"number", {{kPrompt, answer("4711")}}, 4711, {first}},
      {"leading zeros", {{kPrompt, answer("004711")}}, 4711, {first}},
      {"deceased", {{kPrompt, answer("V Meier")}, {kWindow, press(kEnter)}}, 4711, {first, window("V Meier")}},
      {"lower case", {{kPrompt, answer("v meier")}, {kWindow, press(kEnter)}}, 4711, {first, window("v meier")}},
      {"no prefix", {{kPrompt, answer("Meier")}, {kWindow, press(kEnter)}}, 4711, {first, window("V Meier")}},
      {"client", {{kPrompt, answer("A Meier")}, {kWindow, press(kEnter)}}, 1234, {first, window("A Meier")}},
      {"street", {{kPrompt, answer("S Hauptstr")}, {kWindow, press(kEnter)}}, 5000, {first, window("S Hauptstr")}},
      {"cut to 25",
       {{kPrompt, answer("V abcdefghijklmnopqrstuvwxyb")}, {kWindow, press(kEnter)}},
       5000,
       {first, window("V abcdefghijklmnopqrstuvwxyb")}},
      {"no kind", {{kPrompt, answer("#x")}, {kPrompt, press(kEsc)}}, 4712, {first, again}},
      {"not found", {{kPrompt, answer("9999")}, {kPrompt, press(kEsc)}}, 4712, {first, again}},
      {"not found, then found", {{kPrompt, answer("9999")}, {kPrompt, answer("1234")}}, 1234, {first, again}},
      {"Esc", {{kPrompt, press(kEsc)}}, 4712, {first}},
      {"Esc in the window", {{kPrompt, answer("V Meier")}, {kWindow, press(kEsc)}}, 4712, {first, window("V Meier")}},
      {"past the last entry", {{kPrompt, answer("V Zz")}, {kWindow, press(kEnter)}}, 4712, {first, window("V Zz")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(search(c.windows), c.found) << c.name;
    EXPECT_EQ(titles, c.titles) << c.name;
  }
}

// Contract keys are six digits with leading zeros, so 4711 and 004711 must both lead to the same
// contract. The search by name must also hand back a key that finds it.
TEST_F(Search, PreNeedContractsAreFoundUnderTheirZeroFilledKeys) {
  for (const char* typed : {"4711", "004711"}) EXPECT_EQ(search({{kPrompt, answer(typed)}}, true), 4711) << typed;
  EXPECT_EQ(search({{kPrompt, answer("Meier")}, {kWindow, press(kEnter)}}, true), 4711);
}

// The order runs over last and first name joined, with the blanks that fill up the last name
// between them. Without those blanks MEIERHOFCARL would come before MEIERIDA, and 6001 would stand
// ahead of 6002.
TEST_F(Search, TheClientOrderKeepsEveryMeierBeforeMeierhof) {
  append("best", {
                     {{"AUFTRNR", 6001.0}, {"ANSP_NAME", "Meierhof"}, {"ANSP_VNAME", "Carl"}},
                     {{"AUFTRNR", 6002.0}, {"ANSP_NAME", "Meier"}, {"ANSP_VNAME", "Ida"}},
                     {{"AUFTRNR", 6003.0}, {"ANSP_NAME", "Meier"}, {"ANSP_VNAME", "Anna"}},
                 });
  // Case 1234's client Meier has no first name and comes first.
  const int expected[] = {1234, 6003, 6002, 6001};
  // Each pass opens a new search on the first Meier and goes one row further down, so the four
  // picks spell out the order.
  for (int down = 0; down < 4; ++down) {
    const auto pick = [down](QWidget& window) {
      for (int i = 0; i < down; ++i) rt::gui::testing::press(window, rt::gui::kDown);
      rt::gui::testing::press(window, kEnter);
    };
    EXPECT_EQ(search({{kPrompt, answer("A Meier")}, {kWindow, pick}}), expected[down]) << down << " down";
  }
}

// A double first name and a street with its number show whole, not cut with an ellipsis.
TEST_F(Search, TheFirstNameAndStreetColumnsHoldTheirTextsWhole) {
  // The record is named Meier so that the search below lists it.
  append(
      "best",
      {{{"AUFTRNR", 6001.0}, {"NAME", "Meier"}, {"VORNAME", "Anna-Katharina"}, {"STRASSE", "Hauptstraße 123"_cp850}}});
  const QString texts[] = {"Anna-Katharina", QString::fromUtf8("Hauptstraße 123")};
  std::vector<std::pair<int, int>> widths;  // the column's and the text's
  // Runs while the window is open, as the browse and its widths exist only then. The closing Esc
  // lets the search return.
  const auto measure = [&](QWidget& window) {
    auto* browse = rt::gui::testing::find<QTableView>(window, "browse");
    ASSERT_NE(browse, nullptr);
    const QAbstractItemModel& model = *browse->model();
    // The column is found by its content, not by its position, so the columns may be reordered
    // without touching this test.
    for (const QString& text : texts)
      for (int column = 0; column < model.columnCount(); ++column)
        if (!model.match(model.index(0, column), Qt::DisplayRole, text, 1, Qt::MatchExactly).isEmpty())
          widths.emplace_back(browse->columnWidth(column), browse->fontMetrics().horizontalAdvance(text));
    rt::gui::testing::press(window, kEsc);
  };
  search({{kPrompt, answer("Meier")}, {kWindow, measure}});
  // One hit for each text. Without this check a text that is not found would leave nothing to
  // compare and the test would pass.
  ASSERT_EQ(widths.size(), 2u);
  // Wider, not equal, as a column exactly as wide as its text has no room for the cell's margins.
  for (const auto& [column, text] : widths) EXPECT_GT(column, text);
}

TEST_F(Search, TheWindowPicksItsCurrentRowHoweverItIsClosedButByEsc) {
  struct Case {
    const char* name;
    testing::Step pick;
    int found;
  };
  // Rows count from 0 in the order of names: 5000, 5001, 4711, 4712, 1234. Row 4 is therefore
  // Zander, case 1234.
  const auto doubleClickRow = [](int row) {
    return [row](QWidget& window) {
      auto* browse = rt::gui::testing::find<QTableView>(window, "browse");
      ASSERT_NE(browse, nullptr);
      const QPoint at = browse->visualRect(browse->model()->index(row, 2)).center();
      rt::gui::testing::click(*browse->viewport(), at);
      rt::gui::testing::doubleClick(*browse->viewport(), at);
    };
  };
  // The list opens on Meier, so one step up is 5001. The close button counts as a pick just like
  // Enter, and Esc alone leaves case 4712 in place.
  const Case cases[] = {
      {"Enter", press(kEnter), 4711},
      {"F10", press(rt::gui::fKey(10)), 4711},
      {"Up, then Enter",
       [](QWidget& window) {
         rt::gui::testing::press(window, {rt::gui::kUp, kEnter});
       },
       5001},
      {"double click", doubleClickRow(4), 1234},
      {"close button", [](QWidget& window) { window.close(); }, 4711},
      {"Esc", press(kEsc), 4712},
  };
  for (const Case& c : cases) EXPECT_EQ(search({{kPrompt, answer("Meier")}, {kWindow, c.pick}}), c.found) << c.name;
}

}  // namespace
}  // namespace caseops
