/*
 * Plays scripted keys into the two registry notices and checks their paging, the free lines of the
 * home notice and the printing of a long address. Screen contents are captured by look callbacks
 * while the form runs; print results are read afterwards, from recorded sheets or from a PDF whose
 * words are looked up by row and column.
 */
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

class RegistryNotifications : public testing::FormTest {};

// Typing overwrites in place, so "Haus" over "Erika Muster" leaves "Hausa Muster". Answering "n"
// starts another pass through both pages, and the first must still show "Karl": these forms keep
// what was typed.
TEST_F(RegistryNotifications, BothPagesAreReadOnEveryPassOnClearedScreensWithTheEditsKept) {
  struct Case {
    void (*form)();
    std::string_view secondPage;  // its first line after "Haus" typed there
  };
  const Case cases[] = {{FOKESTHA, "Nachlaß              Haus"_cp850}, {FOKESTKH, "Auskunft             Hausa Muster"}};
  for (const Case& c : cases) {
    // Each page's first line, and a row of the screen before it that must be gone.
    Texts pages;
    // The callback runs later, during run, when the parameters of this lambda are gone; row and
    // gone are therefore captured by value and just pages by reference.
    const auto look = [&](int row, int gone) {
      keys().look([&pages, row, gone] { pages.push_back(cells(row, 5, 60) + "|" + cells(gone, 0, 80)); });
    };
    keys().type("  4711").press(key::Enter).type("Karl").press(key::PgDn).type("Haus").press(key::PgDn).type("n");
    look(1, 24);
    keys().press(key::PgDn);
    look(2, 1);
    keys().press(key::PgDn).type("a");
    run(c.form);
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(pages, Texts({std::string("Verstorbener         Karl Müller|"_cp850), std::string(c.secondPage) + "|"}));
  }
}

TEST_F(RegistryNotifications, AtHomeTheTwoFreeLinesOfTheSheetAreOfferedOnPageTwo) {
  keys().type("  4711").press(key::Enter).press(key::PgDn);
  std::string labels;
  // Eight Enters pass t24 to t31 and arrive at t3 on row 10. The 26 columns read here end just
  // before the values begin.
  keys().press(key::Enter, 8).look([&] { labels = cells(10, 0, 26) + "|" + cells(11, 0, 26); });
  keys()
      .type("Standesamt Kestorf")
      .press(key::Enter)
      .type("Zeuge")
      .press(key::PgDn)
      .type("j")
      .hesitate()
      .press(key::Enter);
  run(FOKESTHA);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(labels, "|") << "blank labels";
  const testing::Sheet sheet = sheets().at(0);
  EXPECT_EQ(sheet.at(6).substr(40), "Standesamt Kestorf");
  EXPECT_EQ(sheet.at(39).substr(40), "Zeuge");
}

// A client address of the fields' whole widths prints whole from its column,
// set narrower where the page would end it.
TEST_F(RegistryNotifications, AtHomeAWholeWidthAddressStandsOnThePage) {
  // Street and town are 28 and 16 characters; with the comma and blank they make 46, which from
  // column 40 would reach column 85 at normal width.
  changeCase({{"ANSP_STR", "Bischof-v.-Ketteler-Str. 117"}, {"ANSP_ORT", "37412 Quellbrunn"}});
  printToPdf();
  keys().type("  4711").press(key::Enter).press(key::PgDn, 2).type("j").hesitate().press(key::Enter);
  run(FOKESTHA, [] {
    print::setValue("cLPT", "LPTA");
    print::setGeometry({100, 150, 50, 25});
  });
  EXPECT_TRUE(keys().scriptDone());
  const auto pages = pdfPages(pdfFolder() / "print-0001.pdf");
  ASSERT_EQ(pages.size(), 1u);
  // The words are split at blanks, so the comma stays with "117,". Finding the four on row 49
  // shows that the address was neither cut nor wrapped.
  for (const char* word : {"Bischof-v.-Ketteler-Str.", "117,", "37412", "Quellbrunn"}) {
    ASSERT_TRUE(pages[0].contains(word)) << word;
    EXPECT_EQ(pages[0].at(word).row, 49) << word;
  }
  EXPECT_EQ(pages[0].at("Bischof-v.-Ketteler-Str.").column, 40);
  EXPECT_EQ(testing::wordsOffPage(pdfFolder() / "print-0001.pdf"), std::vector<std::string>{});
}

}  // namespace
}  // namespace forms
