/*
 * Runs the two case lists, DRBEST and DRAKTBE, and checks which cases are listed and in which
 * columns they stand. printed() takes either report as a function pointer and leaves the start
 * number blank; the tests that type a number or expect a message queue their own keys. Funeral
 * dates are set relative to rt::today(), which the expected texts take to be 15.03.2024.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"

namespace reports {
namespace {

namespace key = rt::console::key;

class CaseLists : public testing::ReportTest {
 protected:
  // The lines of a list printed with a blank start number.
  Lines printed(void (*report)(bool), bool contracts = false) {
    loadSettings();
    keys().type("2").hesitate().press(key::Enter);
    report(contracts);
    EXPECT_TRUE(keys().scriptDone());
    const std::vector<Lines> printed = sheets();
    // Returns the first sheet alone, or no lines when nothing was printed.
    return printed.empty() ? Lines{} : printed.front();
  }
};

TEST_F(CaseLists, FromTodayListsTodaysAndLaterFuneralsInSixLinesEach) {
  // Yesterday's case and the one without a date must both be missing. The blanks after "Anna" are
  // stored on purpose: the name has to come out with a single blank in it.
  append("best", {{{"AUFTRNR", 1}, {"NAME", "Gestern"}, {"BEERD_DAT", rt::today() - 1}},
                  {{"AUFTRNR", 2}, {"NAME", "Ohne"}},
                  {{"AUFTRNR", 3},
                   {"VORNAME", "Anna  "},
                   {"NAME", "Heute"},
                   {"BEERD_DAT", rt::today()},
                   {"BEERD_ZEIT", 14.3},
                   {"PASTOR", "Pfr. Kamp"},
                   {"KZOFFGE", "OA"},
                   {"BEST_ART", "E"},
                   {"BEIFRIED", "Zentralfriedhof"},
                   {"KOMMBEERD1", "Kapelle"},
                   {"KOMMBEERD2", "Kaffee"},
                   {"ANSP_VNAME", "Karl"},
                   {"ANSP_NAME", "Heute"}}});
  const Lines lines = printed(DRAKTBE);
  // Seven rows of head and six for the one case listed.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[2], std::string(20, ' ') + "Bestattungs-Fälle");
  EXPECT_EQ(lines[5], " Verstorbener/Angehöriger           Beerdigung               Pastor");
  EXPECT_TRUE(lines[7].starts_with(" Anna Heute")) << lines[7];
  // "OA/E" with two blanks takes 6 characters and the cemetery 15, together the 21 cut out from
  // column 30.
  EXPECT_EQ(lines[7].substr(30, 21), "OA/E  Zentralfriedhof");
  EXPECT_EQ(lines[7].substr(61), "000003");
  // The time is stored as the number 14.3 and must be printed with two decimals.
  EXPECT_EQ(rt::trimRight(lines[8]), std::string(36, ' ') + "15.03.2024 14.30 Uhr  Pfr. Kamp");
  EXPECT_EQ(rt::trimRight(lines[9]), std::string(36, ' ') + "Kapelle");
  EXPECT_EQ(rt::trimRight(lines[10]), std::string(36, ' ') + "Kaffee");
  EXPECT_EQ(rt::trimRight(lines[11]), " Angehöriger: Karl Heute");
  EXPECT_EQ(lines[12], " " + std::string(79, '-'));
}

// With no funeral from today on, the user reads so below the selection and
// nothing is printed.
TEST_F(CaseLists, FromTodayWithoutAFuneralSaysSoAndPrintsNothing) {
  append("best", {{{"AUFTRNR", 1}, {"NAME", "Gestern"}, {"BEERD_DAT", rt::today() - 1}}});
  loadSettings();
  std::string said;
  // Looks through all rows while the report waits with its message; by the time DRAKTBE returns,
  // the screen may have changed.
  keys().type("2").hesitate().press(key::Enter).look([&] {
    for (const std::string& row : screen())
      if (row.find("Keine Einträge für diese Auswahl.") != std::string::npos) said = row;
  });
  keys().hesitate().press(key::Enter);
  DRAKTBE(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(rt::trim(said), "Keine Einträge für diese Auswahl.");
  EXPECT_EQ(sheets(), std::vector<Lines>{});
  EXPECT_TRUE(recorder_->jobs().empty());
}

TEST_F(CaseLists, FromTodayWithANumberListsTheOldCasesToo) {
  // Neither case would be listed with a blank number, one being past and the other without a date,
  // so their appearance shows that the number lifts the date test.
  append("best",
         {{{"AUFTRNR", 1}, {"NAME", "Gestern"}, {"BEERD_DAT", rt::today() - 1}}, {{"AUFTRNR", 2}, {"NAME", "Ohne"}}});
  keys().type("2").hesitate().type("1").press(key::Enter);
  DRAKTBE(false);
  const Lines lines = sheets().at(0);
  EXPECT_EQ(lines.at(7).substr(61), "000001");
  // The second case begins six rows after the first, 7 + 6 = 13.
  EXPECT_EQ(lines.at(13).substr(61), "000002");
}

TEST_F(CaseLists, TheContractsAreHeadedAsSuchUnderTheCasesOutputChoice) {
  append("vbest", {{{"AUFTRNR", 4711}, {"VORNAME", "Eva"}, {"NAME", "Vorsorge"}, {"BEERD_DAT", rt::today()}}});
  std::string choice;
  // Queued before printed() adds its keys, so the screen is caught while the output choice is
  // still unanswered.
  keys().look([&] { choice = screen()[2]; });
  const Lines lines = printed(DRBEST, true);
  EXPECT_TRUE(choice.starts_with("║ 2.1    Übersicht Bestattungs-Fälle")) << choice;
  EXPECT_EQ(lines.at(2), std::string(20, ' ') + "Vorverträge");
  // One blank, 12 characters of name and 30 blanks make 43, the column of the date; its ten
  // characters and a blank lead to the number at 54.
  EXPECT_EQ(lines.at(7), " Eva Vorsorge" + std::string(30, ' ') + "15.03.2024 004711");
}

}  // namespace
}  // namespace reports
