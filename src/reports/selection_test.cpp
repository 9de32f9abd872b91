/*
 * Checks how a typed case number is read and at which case the short list then begins. The fixture
 * fills a table, queues the whole key script and only then runs DRBEST, which plays it. A look
 * callback in the script captures the screen while the report waits for a key, and the captured
 * rows are compared once the report has returned.
 */
#include <gtest/gtest.h>

#include "reports/internal/selection.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"

namespace reports {
namespace {

namespace key = rt::console::key;

// Blanks at either end and leading zeros do not count; letters, a minus sign, a fraction or zero
// give no number. The key form is six wide, filled from the left with blanks or, on request, with
// zeros.
TEST(CaseNumbers, AreReadByTheirValueAndSoughtInTheTablesKeyForm) {
  const struct {
    const char* typed;
    std::optional<double> number;
  } cases[] = {{"  4711", 4711}, {"4711  ", 4711}, {"004711", 4711}, {" 4711 ", 4711}, {"999999", 999999},
               {"abc   ", {}},   {"47a1  ", {}},   {"0     ", {}},   {"-4711 ", {}},   {"47.5  ", {}}};
  for (const auto& c : cases) EXPECT_EQ(typedCaseNumber(c.typed), c.number) << c.typed;
  EXPECT_EQ(caseKey(4711), "  4711");
  EXPECT_EQ(caseKey(4711, true), "004711");
}

// The short list from a start number, as the user types it.
class StartSelection : public testing::ReportTest {
 protected:
  void addCases(const char* table) {
    append(table, {{{"AUFTRNR", 815}, {"NAME", "Erster"}},
                   {{"AUFTRNR", 4711}, {"NAME", "Zweiter"}},
                   {{"AUFTRNR", 5000}, {"NAME", "Dritter"}}});
  }

  // A six-character field filled to its end ends the read by itself.
  void enter(const std::string& typed) {
    keys().type(typed);
    keys().press(key::Enter);
  }

  // The first case listed on the screen.
  std::string firstListed(bool contracts, const std::string& typed) {
    loadSettings();
    keys().type("1").hesitate();
    enter(typed);
    keys().look([&] { listed_ = screen()[7]; }).press(key::Enter);
    DRBEST(contracts);
    EXPECT_TRUE(keys().scriptDone());
    // The number stands from column 54 to the row's end. A shorter row comes back whole, as substr
    // throws beyond the end, and the failure message then shows it.
    return listed_.size() > 54 ? listed_.substr(54) : listed_;
  }

  std::string listed_;
};

TEST_F(StartSelection, FindsTheCaseWhereverItsNumberWasTyped) {
  addCases("best");
  // No case has the number 4700, so the list begins at the next higher one, 4711.
  for (const char* typed : {"  4711", "4711", "004711", "4700"})
    EXPECT_EQ(firstListed(false, typed), "004711") << typed;
  EXPECT_EQ(firstListed(false, ""), "000815");
}

TEST_F(StartSelection, FindsTheContractWithOrWithoutItsZeros) {
  addCases("vbest");
  for (const char* typed : {"4711", "004711"}) EXPECT_EQ(firstListed(true, typed), "004711") << typed;
}

TEST_F(StartSelection, ANumberBeyondTheLastCaseOrNoNumberIsSaidAndAskedAgain) {
  addCases("best");
  for (const char* typed : {"9999", "abc"}) {
    loadSettings();
    std::vector<std::string> said;
    keys().type("1").hesitate();
    enter(typed);
    keys().look([&] { said = screen(); }).hesitate().press(key::Enter);
    // Row 8 goes in before row 5, so size() - 2 is the wait line's row and back() the input row.
    keys().look([&] { said.push_back(screen()[8]), said.push_back(screen()[5]); }).type("  5000").press(key::Enter);
    keys().look([&] { listed_ = screen()[7]; }).press(key::Enter);
    DRBEST(false);
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(said.at(7), "          Auftrags-Nr nicht vorhanden");
    EXPECT_EQ(said.at(8), "          Weiter mit ENTER...");
    EXPECT_EQ(said.at(said.size() - 2), "") << "the wait line gone with its key";
    EXPECT_EQ(said.back(), "          ab Auftrags-Nr  " + std::string(typed));
    EXPECT_TRUE(listed_.ends_with("005000")) << listed_;
  }
}

}  // namespace
}  // namespace reports
