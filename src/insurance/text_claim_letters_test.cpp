/*
 * Drives VERS4 with scripted keys and checks the recorded print jobs, the screen rows and the work
 * area left selected. The fixture brings about the state VERS4 starts from: the number in nr, the
 * tables open and the lines on the first record of a case with three insurers. VERS4 moves the
 * lines past the case while listing them, so a test that calls it again selects the area and seeks
 * the case once more. The key scripts are queued before the call, and scriptDone shows that none
 * of the keys were left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "insurance/insurance.h"
#include "insurance/insurance_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;

const std::string kEsc = "\x1b";

// The search goes on one character after each find, so overlapping finds count too: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// Case 4711 with three lines, as the insurer-letter frame leaves it: its
// number typed, the case set open, the lines on the case's first one.
class TextClaimLettersTest : public testing::InsuranceTest {
 protected:
  TextClaimLettersTest() {
    addLines({{{"BB", "1"}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}},
              {{"BB", "2"}, {"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}},
              {{"BB", "3"}, {"VERSKZ", "KNAPP"}, {"NAME1", "Knappschaft"}, {"KENNZAB", "A"}}});
    rt::memvars().set("nr", "  4711");
    rt::memvars().set("schdat", "1100100");
    tables::DATEI();
    rt::db::select(tables::kInsuranceLineArea);
    // EXPECT, because the ASSERT macros return from the function and cannot stand in a
    // constructor.
    EXPECT_TRUE(rt::db::current().seek(rt::Value("  4711"), false));
  }
  std::string printed(std::size_t from) const {
    std::string bytes;
    for (std::size_t job = from; job < recorder_->jobs().size(); ++job) bytes += recorder_->jobs()[job].bytes;
    return bytes;
  }
};

TEST_F(TextClaimLettersTest, TheChosenLetterIsPrintedAsOftenAsAskedAndItsEnvelopesAfterIt) {
  // The j agrees to printing, 2 takes the second line, and the two Enters end the choice and
  // accept the preset of two copies. The look then sees the envelope question, preset to the two
  // envelopes collected.
  console_.type("j").type("2").press(key::Enter).press(key::Enter).look([this] {
    EXPECT_NE(screenLine(20).find("Anzahl der zu druckenden Umschläge (´k´->´-´) =    2"), std::string::npos);
  });
  console_.press(key::Enter);
  VERS4();
  EXPECT_TRUE(console_.scriptDone());
  // Both copies of the letter share the first job, and the envelopes make the second.
  ASSERT_EQ(recorder_->jobs().size(), 2u);
  const std::string letters = recorder_->jobs()[0].bytes;
  EXPECT_EQ(count(letters, "Allianz Leben"), 2);
  EXPECT_EQ(count(letters, "AOK Kestorf"), 0);
  EXPECT_EQ(count(letters, "S C H E C K S"), 2);
  EXPECT_EQ(count(recorder_->jobs()[1].bytes, "Allianz Leben"), 2);
  EXPECT_EQ(rt::db::selected(), tables::kInsuranceLineArea);
}

TEST_F(TextClaimLettersTest, TheCopiesAndEnvelopesTypedOverTheirPresetsAreTheNumbersTyped) {
  // The answers 1 and -1 both print the two envelopes collected, since the number typed decides
  // only between none and all, and its sign where they are placed.
  const struct {
    const char* copies;  // typed over the preset 2; "" keeps it
    const char* envelopes;
    int letters;
    int envelopesPrinted;
  } cases[] = {{"1", "", 1, 1}, {"3", "", 3, 3}, {"", "1", 2, 2}, {"", "-1", 2, 2}, {"", "0", 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.copies) + "/" + c.envelopes);
    rt::db::select(tables::kInsuranceLineArea);
    ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711"), false));
    // The recorder keeps the jobs of earlier passes, so this pass's letters are at the index where
    // its count began.
    const std::size_t jobs = recorder_->jobs().size();
    console_.type("j").type("2").press(key::Enter).type(c.copies).press(key::Enter).type(c.envelopes).press(key::Enter);
    VERS4();
    EXPECT_TRUE(console_.scriptDone());
    ASSERT_GE(recorder_->jobs().size(), jobs + 1);
    EXPECT_EQ(count(recorder_->jobs()[jobs].bytes, "Allianz Leben"), c.letters);
    // With 0 envelopes the letters' job stays the only new one.
    EXPECT_EQ(recorder_->jobs().size() - jobs, c.envelopesPrinted > 0 ? 2u : 1u);
    if (c.envelopesPrinted > 0) {
      EXPECT_EQ(count(recorder_->jobs().back().bytes, "Allianz Leben"), c.envelopesPrinted);
    }
  }
}

TEST_F(TextClaimLettersTest, AllLettersComeInTheirCopiesAndAnEpsonPrinterIsNotTurned) {
  rt::memvars().set("cDrucker", "EP");
  console_.type("j").type("aa").press(key::Enter, 2).look([this] {
    // Three lines in two copies each make six envelopes.
    EXPECT_NE(screenLine(20).find("=    6"), std::string::npos) << screenLine(20);
  });
  console_.press(key::Enter);
  VERS4();
  // One job for each of the three insurers, then one for all the envelopes together.
  ASSERT_EQ(recorder_->jobs().size(), 4u);
  for (std::size_t job = 0; job < 3; ++job) EXPECT_EQ(count(recorder_->jobs()[job].bytes, "\f"), 2) << job;
  const std::string envelopes = recorder_->jobs()[3].bytes;
  EXPECT_EQ(count(envelopes, "Knappschaft"), 2);
  // The escape sequences that begin with &l are PCL page control, such as the orientation; none of
  // them may reach this printer.
  EXPECT_EQ(envelopes.find(kEsc + "&l"), std::string::npos);
}

TEST_F(TextClaimLettersTest, AnswersOutsideTheirSetAreAskedAgainAndNEndsWithoutPrinting) {
  // The capital N is not among the answers "jn". Were it accepted, the small n would be left over
  // and scriptDone would fail.
  console_.type("N").type("n");
  VERS4();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());

  // The list of the first call left the lines behind the case, and a list started there would be
  // empty.
  rt::db::select(tables::kInsuranceLineArea);
  ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711"), false));
  // No copies: "0" over the preset 2.
  console_.type("j")
      .type("20")
      .press(key::Enter)
      .type("0")
      .press(key::Enter)
      .type("1")
      .press(key::Enter)
      .type("0")
      .press(key::Enter);
  // With no copies printed the envelope question still comes and has to be answered.
  console_.type("0").press(key::Enter);
  VERS4();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());
}

TEST_F(TextClaimLettersTest, APrinterGivenUpPrintsNothingMore) {
  // With the port not ready, the answer A gives the printer up at the first letter; the block
  // returns at once and the envelope question is never asked, so the script holds no key for it.
  recorder_->setPortReady(false);
  console_.type("j").type("aa").press(key::Enter, 2).hesitate().type("A");
  VERS4();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());
  EXPECT_EQ(rt::db::selected(), tables::kInsuranceLineArea);
}

// Long names end a blank before the next column; the two dates and the
// amount stand apart.
TEST_F(TextClaimLettersTest, TheListKeepsABlankBetweenItsColumns) {
  rt::db::WorkArea& lines = rt::db::area(tables::kInsuranceLineArea);
  // The fourth line of the case, which the list shows on row 13, as it begins on row 10.
  ASSERT_TRUE(lines.appendBlank());
  for (const auto& [field, value] : tables::Record{{"AUFTRNR", 4711},
                                                   {"BB", "4"},
                                                   {"NAME1", "AOK Kestorf Landesdirektion"},
                                                   {"NAME2", "Geschäftsstelle Nord-Süd-West"_cp850},
                                                   {"ERF_DATUM", rt::Date::fromYmd(2021, 12, 12)},
                                                   {"BEZ_AM", rt::Date::fromYmd(2022, 11, 15)},
                                                   {"BEZ_BETRAG", 1234.5}})
    lines.put(field, value);
  lines.unlockAll();
  ASSERT_TRUE(lines.seek(rt::Value("  4711"), false));
  console_.look([this] {
    EXPECT_EQ(screenLine(8), "     Name der Versicherung                     Erf-Dat    bez am     bez-DM");
    // Each name has 20 places: the columns 5, 26 and 47 lie 21 apart and one stays blank. The
    // amount ends in column 78, at the right of its ten places from column 69.
    EXPECT_EQ(screenLine(13), "     AOK Kestorf Landesdi Geschäftsstelle Nord 12.12.2021 15.11.2022    1234.50");
  });
  console_.type("n");
  VERS4();
  EXPECT_TRUE(console_.scriptDone());
}

// Without a row height in the settings the rows take the font's height; the
// letter's last rows, the branch footer, still stand on the sheet.
TEST_F(TextClaimLettersTest, OnThePagePrinterEveryRowOfTheLetterStandsOnTheSheet) {
  rt::memvars().set("cLPT", "LPTA");
  // Zero stands for no row height of its own. VERS4 has to leave this value behind unchanged,
  // which the last check looks at.
  rt::memvars().set("nPpZ", 0);
  console_.type("j").type("2").press(key::Enter).type("1").press(key::Enter).type("0").press(key::Enter);
  VERS4();
  EXPECT_TRUE(console_.scriptDone());
  ASSERT_EQ(recorder_->documents().size(), 1u);
  const auto& page = recorder_->documents()[0].pages.at(0);
  bool footer = false;
  for (const auto& text : page.texts) {
    EXPECT_GT(text.at.y, 0) << text.text;
    footer |= text.text.find("Telefon") != std::string::npos;
  }
  // Without this the test would also pass on a letter whose last rows were missing altogether.
  EXPECT_TRUE(footer);
  EXPECT_EQ(rt::memvars().number("nPpZ"), 0) << "the row height in force comes back";
}

}  // namespace
}  // namespace insurance
