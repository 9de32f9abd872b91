/*
 * Runs DRGESAMT over small tables of current, archived and contract cases and compares the printed
 * lines with expected ones. The fixture's constructor fills the tables, a test may append more
 * rows, and listed() then types the answers, runs the report and returns what stands below the
 * head. One test goes through the page printer instead and reads the words and letter sizes back
 * out of the PDF. The keys must be queued before DRGESAMT is called, because the report takes them
 * while it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "print/print_values.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/db/workareas.h"
#include "rt/os/command_output_testing.h"
#include "rt/os/paths.h"
#include "rt/printer/printer_testing.h"
#include "rt/printer/system_printers.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;

// A listed case as the paper shows it, no funeral date given.
std::string line(const std::string& number, const std::string& name, const std::string& contact = "") {
  // Padding happens in code page 850, where "ü" is one byte, not the two of UTF-8, so names with
  // umlauts keep their columns. The number starts at column 10 and the name at 19; the part up to
  // the dots is padded to 52, and the 11 characters with the dots put the contact at column 63.
  // Without a contact the line ends at the second dot.
  return rt::cp850ToUtf8(
      rt::trimRight(rt::padRight(rt::utf8ToCp850("          " + number + "   " + name), 52) + "  .  .     " + contact));
}

class AllCases : public testing::ReportTest {
 protected:
  AllCases() {
    // The rows are stored out of name order, so an ordered list shows that the report sorted them.
    // Number 3 occurs here and in the archive with different first names, which shows that neither
    // row replaces the other.
    append("best",
           {{{"AUFTRNR", 3}, {"NAME", "Becker"}, {"VORNAME", "Bea"}, {"ANSP_NAME", "Zander"}},
            {{"AUFTRNR", 1}, {"NAME", "Adam"}, {"VORNAME", "Udo"}, {"ANSP_NAME", "Meyer"}},
            {{"AUFTRNR", 5}, {"NAME", std::string("Müller"_cp850)}, {"VORNAME", "Max"}, {"ANSP_NAME", "Albers"}}});
    append("abest", {{{"AUFTRNR", 3}, {"NAME", "Becker"}, {"VORNAME", "Alt"}, {"ANSP_NAME", "Zander"}},
                     {{"AUFTRNR", 2}, {"NAME", "Zorn"}, {"VORNAME", "Zoe"}, {"ANSP_NAME", "Braun"}}});
    // Has no contact, and belongs in the list when the contracts are asked for; the lists of cases
    // must come out without it.
    append("vbest", {{{"AUFTRNR", 7}, {"NAME", "Vogel"}, {"VORNAME", "Vera"}}});
  }

  // The printed lines from row 7 on, keys typed at the selection.
  Lines listed(const std::string& typed, bool contracts = false) {
    loadSettings();
    keys().type("2").hesitate();
    // A letter answers its one place by itself; Enter leaves one blank.
    for (char letter : typed) {
      if (letter == ' ')
        keys().press(key::Enter);
      else
        keys().type(std::string(1, letter));
    }
    DRGESAMT(contracts);
    // Keys left over would mean that the report asked for less than the test answered.
    EXPECT_TRUE(keys().scriptDone());
    const std::vector<Lines> printed = sheets();
    // front() needs at least one sheet, so a run that printed nothing returns here with no lines.
    if (printed.empty()) return {};
    // Drops rows 0 to 6, the head, of the first sheet; later sheets are not looked at.
    Lines lines(printed.front().begin() + 7, printed.front().end());
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
};

TEST_F(AllCases, ListsCurrentAndArchivedCasesByNameWithABlankLineBetweenInitials) {
  // Both Beckers share an initial, so no blank line parts them. Bea, a current case, comes before
  // Alt from the archive, although Alt would be first by first name.
  EXPECT_EQ(listed("   "), (Lines{line("000001", "Adam, Udo", "Meyer"), "", line("000003", "Becker, Bea", "Zander"),
                                  line("000003", "Becker, Alt", "Zander"), "", line("000005", "Müller, Max", "Albers"),
                                  "", line("000002", "Zorn, Zoe", "Braun")}));
}

// A case without a first name, the placeholder "#" as well, is listed by its
// name alone, no comma after it.
TEST_F(AllCases, ANameWithoutAFirstNameStandsAlone) {
  append("best", {{{"AUFTRNR", 9}, {"NAME", "#"}, {"ANSP_NAME", "Kuhn"}},
                  {{"AUFTRNR", 8}, {"NAME", "Adler"}, {"VORNAME", "   "}, {"ANSP_NAME", "Adler"}}});
  // A first name of blanks alone counts as none, as for Adler. The "#" sorts ahead of the letters,
  // and like other lists here that do not begin with an A, this one opens with a blank line.
  const Lines lines = listed("   ");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{"", line("000009", "#", "Kuhn"), "", line("000001", "Adam, Udo", "Meyer")}));
  EXPECT_NE(std::ranges::find(lines, line("000008", "Adler", "Adler")), lines.end());
}

// On the page printer too: the placeholder's "#" stands alone before its
// contact, and no letter of the list is set below 8 points.
TEST_F(AllCases, OnThePageANameWithoutAFirstNameStandsAlone) {
  append("best", {{{"AUFTRNR", 9}, {"NAME", "#"}, {"ANSP_NAME", "Kuhn"}}});
  rt::printer::ensureGuiApplication();
  const rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  const std::filesystem::path folder = root_.path() / "Ausdrucke";
  // The temporary stream closes at the end of this statement, so the entry is in the file before
  // loadSettings() runs.
  std::ofstream(root_.path() / "printer.conf") << "PDF=" << folder.string() << "\n";
  loadSettings();
  print::setValue("cLPT", "LPTA");
  keys().type("2").hesitate().press(key::Enter).press(key::Enter).press(key::Enter);
  DRGESAMT(false);
  EXPECT_TRUE(keys().scriptDone());
  rt::db::closeAll();
  const std::filesystem::path pdf = folder / "print-0001.pdf";
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  std::vector<std::string> words;
  // Collects the text between the end of each word tag and the next "<": <word
  // xMin="1">Adam</word> gives "Adam". The ++at steps past the tag just found, without which the
  // search would find it again forever.
  for (std::size_t at = 0; (at = boxes.find("<word ", at)) != std::string::npos; ++at) {
    const std::size_t text = boxes.find('>', at) + 1;
    words.push_back(boxes.substr(text, boxes.find('<', text) - text));
  }
  const auto number = std::ranges::find(words, "000009");
  // Both assertions must hold before number + 1 is dereferenced below.
  ASSERT_NE(number, words.end()) << boxes;
  ASSERT_NE(number + 1, words.end());
  EXPECT_EQ(*(number + 1), "#");
  EXPECT_EQ(std::ranges::find(words, "#,"), words.end());
  const std::vector<double> sizes = rt::printer::textSizes(pdf);
  // min_element of an empty list is its end, which must not be dereferenced.
  ASSERT_FALSE(sizes.empty());
  EXPECT_GE(*std::ranges::min_element(sizes), 8);
}

TEST_F(AllCases, ByTheContactsNameFromALaterInitialTheFirstRowStaysBlank) {
  // Sorted by contact from B to M: Braun and Meyer are in, while Albers lies before the range and
  // Zander after it.
  EXPECT_EQ(listed("abm"), (Lines{"", line("000002", "Zorn, Zoe", "Braun"), "", line("000001", "Adam, Udo", "Meyer")}));
}

TEST_F(AllCases, AnotherAnswerThanVOrAAsksAgainAndARangeBackwardsListsNothing) {
  std::string asked;
  keys().type("2").hesitate().type("x\rm\rc\r").look([&] { asked = screen()[17]; }).type("v").press(key::Enter, 3);
  // The user reads that nothing was found.
  keys().hesitate().press(key::Enter);
  DRGESAMT(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(asked.find(std::string(14, ' ') + "Sortiert nach Verstorbenen oder Ansprech-Partner (v/a) X "),
            std::string::npos)
      << asked;
  // Not even a head may reach the printer when nothing is listed.
  EXPECT_EQ(recorder_->lineBytes(), "");
}

TEST_F(AllCases, TheContractsAloneWithoutTheArchive) {
  const Lines lines = listed("   ", true);
  EXPECT_EQ(lines, (Lines{"", line("000007", "Vogel, Vera")}));
}

TEST_F(AllCases, AMissingCollectingTableIsMade) {
  std::filesystem::remove(rt::os::hostPath("C:\\QIRA\\gesauftr.dbf"));
  // Z to Z by the name of the deceased leaves Zorn, so the two lines are the blank first row and
  // that case.
  EXPECT_EQ(listed("vzz").size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(rt::os::hostPath("C:\\QIRA\\gesauftr.dbf")));
  // The work file must be gone once the report has ended.
  EXPECT_FALSE(anyFile("xtemp5"));
}

}  // namespace
}  // namespace reports
