/*
 * Prints the follow-up page through FOLGDR and compares the recorded sheets, printer jobs, screen
 * rows or PDF with the stored record. The fixture leaves the wanted record current, because FOLGDR
 * takes no argument and prints from the selected work area. Keys are scripted before the call,
 * since the questions read them while FOLGDR runs; the checks follow once it has returned.
 */
#include <gtest/gtest.h>

#include <regex>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/os/command_output_testing.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace letters {
namespace {

namespace key = rt::console::key;

// A page with its first and last line and an empty line between, on the
// screen's record of work area 8.
class FollowUpPrint : public testing::LetterTest {
 protected:
  // The unwanted record comes first, so a print that ignored the seek would show its text.
  FollowUpPrint() {
    append("folge", {{{"TXNAME", "ANDERE"}, {"Z1", "Nicht diese"}},
                     {{"TXNAME", "SEITE"}, {"Z1", "Erste Zeile"}, {"Z2", "Zweite"}, {"Z58", "Letzte Zeile"}}});
    rt::db::select(tables::kStoredTextArea);
    tables::DBaufmachen("folge", "xfolge", "S");
    EXPECT_TRUE(rt::db::current().seek(rt::Value("SEITE ")));
  }
};

TEST_F(FollowUpPrint, EachCopyIsASheetWithTheLinesAtRowsThreeToSixtyColumnEight) {
  keys().press(key::Enter);
  FOLGDR();
  const auto printed = sheets();
  ASSERT_EQ(printed.size(), 2u);
  for (const auto& rows : printed) {
    ASSERT_EQ(rows.size(), 61u);
    EXPECT_EQ(rt::trimRight(rows[3]), "        Erste Zeile");
    EXPECT_EQ(rt::trimRight(rows[4]), "        Zweite");
    EXPECT_EQ(rt::trimRight(rows[5]), "") << "an empty line keeps its row";
    EXPECT_EQ(rt::trimRight(rows[60]), "        Letzte Zeile");
  }
  EXPECT_FALSE(print::printing());
  EXPECT_EQ(screenLine(5), "     Wie oft drucken ? 2");
}

TEST_F(FollowUpPrint, TheCountIsOneDigitAndEscKeepsTwo) {
  struct Case {
    const char* typed;
    std::size_t sheets;
  };
  for (const Case c : {Case{"0", 0}, Case{"9", 9}, Case{"", 2}, Case{"1", 1}}) {
    // sheets() goes on collecting over the cases, so each case counts just what it added.
    const std::size_t before = sheets().size();
    if (*c.typed == '\0')
      keys().press(key::Esc);
    else
      keys().type(c.typed);
    FOLGDR();
    EXPECT_EQ(sheets().size() - before, c.sheets) << c.typed;
    EXPECT_TRUE(keys().scriptDone()) << "a second digit is never asked for";
  }
  EXPECT_EQ(printer_->jobs().size(), 3u) << "a count of 0 opens no printer job";
}

TEST_F(FollowUpPrint, AbandoningAnUnreadyPrinterPrintsNothingAnywhere) {
  printer_->setPortReady(false);
  // Set to another value first, so that the "!" below must come from the abandoned question.
  print::setValue("funk", "1");
  keys().type("3").hesitate().type("A");
  FOLGDR();
  EXPECT_TRUE(keys().scriptDone()) << "asked once, not for every copy";
  EXPECT_TRUE(printer_->jobs().empty());
  EXPECT_FALSE(print::printing());
  EXPECT_EQ(rt::memvars().text("funk"), "!");
  // Row 5 keeps the count question; text elsewhere would mean the page had gone to the screen.
  for (int row = 0; row < 25; ++row)
    if (row != 5) {
      EXPECT_EQ(screenLine(row), "") << row;
    }
}

TEST_F(FollowUpPrint, TwoCopiesOnThePagePrinterAreOneDocumentOfTwoPages) {
  printToPdf();
  print::setValue("cLPT", "LPTA");
  // The print takes the placement in force; these are the rows and columns pdfWords reads.
  print::setGeometry({100, 150, 50, 25});
  keys().press(key::Enter);
  FOLGDR();
  const std::filesystem::path pdf = pdfFolder() / "print-0001.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(pdfFolder() / "print-0002.pdf"));
  // The line end in the pattern keeps a count such as 20 from passing as 2.
  EXPECT_TRUE(std::regex_search(rt::os::testing::commandOutput("pdfinfo '" + pdf.string() + "'"),
                                std::regex(R"(Pages:\s+2\n)")));
  const auto words = pdfWords(pdf);
  EXPECT_EQ(words.at("Erste").row, 3);
  EXPECT_EQ(words.at("Erste").column, 8);
  EXPECT_EQ(words.at("Zweite").row, 4);
}

}  // namespace
}  // namespace letters
