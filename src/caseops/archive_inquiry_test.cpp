/*
 * Runs the archive inquiry from typed keys to recorded printer output. The fixture fills the
 * archive tables with one case whose order lines run past a page, and the tests compare the sheets
 * that follow the two of the case itself. They cover grouping and page breaks, a case without
 * lines, and the ways out without printing. The typed script must match the pauses exactly, as a
 * missing or extra Enter shifts the later answers.
 */
#include <gtest/gtest.h>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"

namespace caseops {
namespace {

using rt::Value;

// Archived case 4711: group 1 with a line of each section kind, group 2 long
// enough to run past a screen; two insurance lines.
class ArchiveInquiry : public testing::ListTest {
 protected:
  ArchiveInquiry() {
    rt::Memvars& values = rt::memvars();
    // The amounts are read through these variables, so they must name the fields filled below. w_g
    // supplies the currency in the heading "bez-EUR".
    values.set("w_g", "EUR");
    values.set("b_g", "betrag");
    values.set("b_b_g", "bez_betrag");
    append("abest", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}});
    std::vector<tables::Record> lines = {
        {{"AUFTRNR", 4711.0}, {"KENNZ", "1"}, {"BEZEICH", "Sarg"}, {"BETRAG", 1000.0}},
        {{"AUFTRNR", 4711.0}, {"KENNZ", "1"}, {"BEZEICH", "Urne"}, {"BETRAG", 200.0}, {"RN", "A"}},
        {{"AUFTRNR", 4711.0}, {"KENNZ", "1"}, {"BEZEICH", "Gebuehr"}, {"BETRAG", 50.0}, {"RN", "4"}},
    };
    for (int i = 1; i <= 20; ++i)
      lines.push_back(
          {{"AUFTRNR", 4711.0}, {"KENNZ", "2"}, {"BEZEICH", "Posten " + std::to_string(i)}, {"BETRAG", 10.0}});
    // A line of the next order: if the loop ran on into it, the total would be 1499.00 instead of
    // 1400.00.
    lines.push_back({{"AUFTRNR", 4712.0}, {"KENNZ", "1"}, {"BEZEICH", "Fremd"}, {"BETRAG", 99.0}});
    append("aauftr", lines);
    append("avv", {{{"AUFTRNR", 4711.0}, {"NAME1", "AOK"}, {"BEZ_BETRAG", 300.0}},
                   {{"AUFTRNR", 4711.0}, {"NAME1", "Sterbekasse"}, {"BEZ_BETRAG", 150.5}}});
  }

  // The sheets of the lines, after the two of the case itself.
  std::vector<Lines> listing() const {
    std::vector<Lines> all = sheets();
    // Fewer than two sheets gives an empty list, so a size check fails instead of the iterator
    // running past the end.
    if (all.size() < 2) return {};
    return {all.begin() + 2, all.end()};
  }
};

TEST_F(ArchiveInquiry, PrintedGroupsCarrySubtotalsAndSectionFourCountsNowhere) {
  using rt::console::key::Enter;
  // Print; the number typed from the left; Enter after the case's first
  // screen and at the page break of the lines; then leave.
  console_.type("2").type("4711").press(Enter).press(Enter, 2).press(rt::console::key::Esc);
  // Called by its registered name, which also checks that the registry knows it.
  rt::expr::routines().call("ARBEGES");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_FALSE(rt::db::area(1).isOpen());
  const std::vector<Lines> sheets = listing();
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_TRUE(recorder_->lineBytes().ends_with("\f"));
  const Lines& first = sheets[0];
  ASSERT_EQ(first.size(), 21u);  // rows 0 to 20
  EXPECT_EQ(first[1], "  Auftrags-Nr: 4711  ");
  // Text, amount, 13 blanks, group, blank, day and month, booked mark; no section mark.
  EXPECT_TRUE(first[3].starts_with("  Sarg ") && first[3].ends_with(" 1000.00             1      ")) << first[3];
  EXPECT_TRUE(first[4].starts_with("  Urne") && first[4].ends_with("NA")) << first[4];
  EXPECT_TRUE(first[5].starts_with("  Gebuehr") && first[5].ends_with("N4")) << first[5];
  // 1000.00 + 200.00; the 50.00 of section 4 is printed on row 5 but left out.
  EXPECT_EQ(first[6], std::string(55, ' ') + " 1200.00");
  EXPECT_TRUE(first[20].starts_with("  Posten 14")) << first[20];
  const Lines& second = sheets[1];
  EXPECT_TRUE(second[1].starts_with("  Posten 15")) << second[1];
  // The subtotal covers the whole group of 20 lines at 10.00, including the 14 on the sheet
  // before.
  EXPECT_EQ(second[7], std::string(55, ' ') + "  200.00");
  EXPECT_EQ(second[8], std::string(55, ' ') + " 1400.00");
  const Lines& insurance = sheets[2];
  EXPECT_EQ(insurance[3], "Name der Versicherung                     Erf-Dat      bez-EUR bez am");
  // 300.00 + 150.50. The two payments take rows 5 and 6, and row 7 stays blank.
  EXPECT_EQ(insurance[8], std::string(50, ' ') + "Summe-Vers.     450.50");
  EXPECT_EQ(insurance[9], std::string(50, ' ') + "Rech-Ges.      1400.00");
}

// One Enter ends the number and one the pause after the first case screen; no page break asks for
// a third.
TEST_F(ArchiveInquiry, ACaseWithoutLinesPrintsZeroTotals) {
  append("abest", {{{"AUFTRNR", 4713.0}}});
  console_.type("2").type("4713").press(rt::console::key::Enter, 2).press(rt::console::key::Esc);
  ARBEGES();
  const std::vector<Lines> sheets = listing();
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].at(3), std::string(55, ' ') + "    0.00");
  EXPECT_EQ(sheets[0].at(4), std::string(55, ' ') + "    0.00");
  // With no payments the row counter goes from 5 to 6 before the sum is written.
  EXPECT_EQ(sheets[1].at(6), std::string(50, ' ') + "Summe-Vers.       0.00");
  EXPECT_EQ(sheets[1].at(7), std::string(50, ' ') + "Rech-Ges.         0.00");
}

TEST_F(ArchiveInquiry, ANumberNotInTheArchivePrintsNothingAndAnExclamationMarkEnds) {
  using rt::console::key::Enter;
  // The second Enter answers the message that the number is not in the archive; the output choice
  // then comes up again.
  console_.type("2").type("9999").press(Enter).press(Enter);
  console_.type("1").type("!").press(Enter);
  ARBEGES();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->lineBytes().empty());
  EXPECT_FALSE(rt::db::area(1).isOpen());
}

}  // namespace
}  // namespace caseops
