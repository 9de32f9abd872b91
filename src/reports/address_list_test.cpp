/*
 * Runs DRVADR on typed keys and checks what reaches the printed sheets or the screen. The fixture
 * stores six addresses, and codes() makes one run and returns the codes it printed. The tests
 * cover the choice of group, the layout of a page, two stations listing at the same time and
 * leaving early. Three of them also check that no xtemp2 file is left behind.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using rt::db::testing::exitCode;
using rt::db::testing::Signal;
using rt::db::testing::spawn;
using testing::columns;

// Addresses of three groups, stored out of their order.
class AddressList : public testing::ReportTest {
 protected:
  AddressList() {
    std::vector<tables::Record> addresses;
    for (const auto& [code, group] : std::vector<std::pair<std::string, std::string>>{
             {"KK2", "KK"}, {"KH1", "KH"}, {"KK1", "KK"}, {"K1", "K "}, {"V1", "V "}, {"KK3", "KK"}})
      addresses.push_back({{"VERSKZ", code},
                           {"GRUPPE", group},
                           {"NAME1", "Name " + code},
                           {"NAME2", "Zusatz " + code},
                           {"STRASSE", "Weg 1"},
                           {"PLZ_ORT", "48143 Stadt"},
                           {"TEL", "0251 1"}});
    append("vers", addresses);
  }

  // The codes printed for a group typed as it stands; a group without
  // addresses waits for a key after saying so.
  std::vector<std::string> codes(const std::string& group, bool nothingFound = false) {
    loadSettings();
    // The 2 sends the list to the sheets read below; the tests that type 1 get it on the screen.
    keys().type("2").hesitate().type(group);
    keys().press(key::Enter);
    // The user reads that nothing was found.
    if (nothingFound) keys().hesitate().press(key::Enter);
    DRVADR();
    EXPECT_TRUE(keys().scriptDone());
    std::vector<std::string> found;
    const std::vector<Lines> printed = sheets();
    // A run that finds nothing adds no sheet, and back() would still be the sheet of the run
    // before. Codes stand in the first five columns below the head; the second row of an address
    // is blank there and is skipped.
    if (printed.size() > sheetsBefore_)
      for (std::size_t row = 7; row < printed.back().size(); ++row)
        if (const std::string code = rt::trim(printed.back()[row].substr(0, 5)); !code.empty()) found.push_back(code);
    sheetsBefore_ = printed.size();
    return found;
  }

  // Lets a test call codes() several times, since sheets() keeps the earlier ones.
  std::size_t sheetsBefore_ = 0;
};

TEST_F(AddressList, ListsOneGroupOrAllByGroupAndCode) {
  // LEER is not among the six codes added by the fixture, yet a full list is expected to begin
  // with it.
  const struct {
    const char* group;
    std::vector<std::string> codes;
  } cases[] = {
      {"", {"LEER", "K1", "KH1", "KK1", "KK2", "KK3", "V1"}},
      {"99", {"LEER", "K1", "KH1", "KK1", "KK2", "KK3", "V1"}},
      {"kk", {"KK1", "KK2", "KK3"}},
      {"K", {"K1"}},
      {"XY", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(codes(c.group, c.codes.empty()), c.codes) << "'" << c.group << "'";
  EXPECT_FALSE(anyFile("xtemp2"));
}

TEST_F(AddressList, AnAddressTakesTwoRowsAfterAnEmptyOne) {
  codes("kk");
  const Lines sheet = sheets().back();
  EXPECT_EQ(rt::trimRight(sheet.at(2)), columns({{20, "A D R E S S E N"}}));
  EXPECT_EQ(rt::trimRight(sheet.at(5)), columns({{0, "Kennz"}, {6, "Name"}, {36, "Adresse"}, {66, "Telefon"}}));
  EXPECT_EQ(sheet.at(6), std::string(79, '-'));
  // Rows 7 and 10 are the empty ones above KK1 and KK2, so an address takes three rows in all.
  EXPECT_EQ(sheet.at(7), "");
  EXPECT_EQ(rt::trimRight(sheet.at(8)), columns({{0, "KK1"}, {6, "Name KK1"}, {36, "Weg 1"}}));
  EXPECT_EQ(rt::trimRight(sheet.at(9)), columns({{6, "Zusatz KK1"}, {36, "48143 Stadt"}, {66, "0251 1"}}));
  EXPECT_EQ(sheet.at(10), "");
}

TEST_F(AddressList, TwoStationsListAtOnceEachOverItsOwnOrder) {
  // The child signals once its first page is up and then waits, so that the parent's whole run
  // falls in the middle of the child's list.
  Signal listing, goOn;
  const pid_t other = spawn([&] {
    std::vector<std::string> second;
    keys().type("1").hesitate().press(key::Enter).look([&] {
      listing.send();
      goOn.receive();
    });
    keys().press(key::Enter).look([&] { second = screen(); }).press(key::Enter);
    DRVADR();
    // The result returns as the exit code because the rows read are in the child. KK3 opens the
    // second page at row 8, which puts V1 at 8 + 3 = 11.
    return second.size() > 11 && second[8].starts_with("KK3") && second[11].starts_with("V1") ? 0 : 1;
  });
  listing.receive();
  EXPECT_EQ(codes(""), (std::vector<std::string>{"LEER", "K1", "KH1", "KK1", "KK2", "KK3", "V1"}));
  goOn.send();
  EXPECT_EQ(exitCode(other), 0);
  EXPECT_FALSE(anyFile("xtemp2"));
}

TEST_F(AddressList, LeavingAtThePromptLeavesNoOrderBehind) {
  keys().type("1").hesitate().press(key::Enter).type("!");
  DRVADR();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_FALSE(rt::db::area(5).isOpen());
  EXPECT_FALSE(anyFile("xtemp2"));
}

}  // namespace
}  // namespace reports
