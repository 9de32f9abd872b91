/*
 * Checks the two case screens as text, both on the console and as recorded printer sheets. The
 * fixture opens an archive table with a single case, and display sets the output choice, supplies
 * the Enter keys and runs LBEGES between SCPR and Drucker_aus. The tests then look at the pauses,
 * the form of dates and times, and the columns where entries meet.
 */
#include <gtest/gtest.h>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "print/list_report.h"
#include "print/print_state.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"

namespace caseops {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;

// Archived case 4711 without a birth date, buried at 14.30 with a mass at no
// time, held back from the archive run.
class CaseDisplay : public testing::ListTest {
 protected:
  CaseDisplay() {
    append("abest", {{{"AUFTRNR", 4711.0},
                      {"NAME", "Meier"},
                      {"STRASSE", "Am Markt 1"},
                      {"BEERD_DAT", rt::Date::fromYmd(2024, 3, 20)},
                      {"BEERD_ZEIT", 14.30},
                      {"BUSZEIT", 9.30},
                      {"BUSKOMM", "Abfahrt Kapelle 9.45"},
                      {"EH_NAME", "Meier"},
                      {"STERN", "*"}}});
    // LBEGES reads the current record and does no seek; with one case in the table, opening it is
    // enough.
    rt::db::select(1);
    tables::DBaufmachen("abest", "xaauftrn", "S");
    rt::memvars().set("nr", "  4711");
  }

  // LBEGES with the output choice and the keys pressed; whether it used them all.
  bool display(const char* funk, int keys) {
    // Set before SCPR, in the same order as ARBEGES has it; LBEGES reads it again for its last
    // pause.
    rt::memvars().set("funk", funk);
    EXPECT_TRUE(print::SCPR());
    console_.press(Enter, keys);
    LBEGES();
    print::Drucker_aus();
    return console_.scriptDone();
  }
};

TEST_F(CaseDisplay, ItWaitsAfterTheFirstScreenAlwaysAndAfterTheSecondOnlyOnTheScreen) {
  EXPECT_TRUE(display("1", 2));
  EXPECT_TRUE(recorder_->lineBytes().empty());
  // One Enter for the pause after the first screen, which printing does not skip.
  EXPECT_TRUE(display("2", 1));
  EXPECT_EQ(sheets().size(), 2u);
}

TEST_F(CaseDisplay, EmptyDatesKeepTheirPointsAndTimesShowTwoDecimals) {
  display("2", 1);
  const std::vector<Lines> printed = sheets();
  ASSERT_EQ(printed.size(), 2u);
  const Lines& first = printed[0];
  ASSERT_GE(first.size(), 12u);
  // The label's 11 characters are followed by nr with its two leading blanks.
  EXPECT_EQ(first[0], "Auftr-Nr     4711");
  EXPECT_EQ(first[6], "Strasse    Am Markt 1" + std::string(18, ' ') + " Datum/Zeit 20.03.2024  14.30");
  const std::string noDate = "  .  .    ";
  // The missing age and mass time are numbers and print as 0 and 0.00, while the dates show their
  // points.
  EXPECT_EQ(first[11],
            "geboren am " + noDate + " Alter=   0" + std::string(8, ' ') + "Datum/Zeit " + noDate + "   0.00");
  EXPECT_EQ(printed[1].at(1), "E H E P A R T N E R" + std::string(21, ' ') + "A U F T R A G - G E B E R ");
}

// The bus text's twenty characters end in the last column.
TEST_F(CaseDisplay, TheBusTextStaysOnTheLine) {
  display("2", 1);
  const Lines first = sheets().at(0);
  ASSERT_GE(first.size(), 16u);
  EXPECT_EQ(first[15].substr(40), "Bus-Zeit    9.30 Tx Abfahrt Kapelle 9.45");
  // Label from 40, time from 51, "Tx " from 57 and the text from 60 to 79: one more character
  // would leave the line.
  EXPECT_EQ(first[15].size(), 80u);
}

TEST_F(CaseDisplay, TheArchiveMarkStandsInTheBlanksOfItsLabel) {
  display("1", 2);
  // The label starts at column 40 and the mark stands at 50, the eleventh character here; the
  // second star belongs to the label.
  EXPECT_EQ(screenLine(13).substr(40), "Archiv    * *=zurückhalten");
}

}  // namespace
}  // namespace caseops
