/*
 * Drives DRVOLL through scripted keystrokes and checks the screen, the variables and the printed
 * sheet. A test queues its whole script first, and run then plays it; the look callbacks fire at
 * their place in the script and copy what is on the screen at that moment into locals of the test,
 * which are compared after run returns. scriptDone shows that the form consumed the script to its
 * end, so a form that stopped early is noticed even if the captured texts match.
 */
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

class PowerOfAttorney : public testing::FormTest {
 protected:
  // The key prompt with its field.
  static std::string keyPrompt() { return cells(5, 5, 40); }
  // The list rows from..to, each trimmed.
  static Texts listed(int from, int to) {
    Texts rows;
    for (int row = from; row <= to; ++row) rows.push_back(cells(row, 5, 40));
    return rows;
  }
};

// "xyz" brings up the message on rows 12 and 13, and after Enter the prompt returns with an
// emptied field. "bkk" then finds the key stored as BKK. Answering "a" to the confirmation leaves
// without a print job.
TEST_F(PowerOfAttorney, AKeyIsSoughtInCapitalsAndAnUnknownOneAsksAgain) {
  Texts shown;
  keys().type("  4711").press(key::Enter).type("xyz").press(key::Enter);
  keys().look([&] { shown.push_back(cells(12, 19, 40) + "|" + cells(13, 0, 60)); }).hesitate().press(key::Enter);
  keys().look([&] { shown.push_back(keyPrompt()); });
  keys().type("bkk").press(key::Enter).look([&] { shown.push_back(cells(5, 5, 40) + "|" + cells(6, 5, 40)); });
  keys().press(key::PgDn).type("a");
  run(DRVOLL);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(shown, Texts({"Adr-Kennzeichen nicht vorhanden|" + std::string(19, ' ') + "Weiter mit ENTER ...",
                          "Bitte Adr-Kennzeichen eingeben :", "Adr-Kennz.        BKK|Versicherung      BKK Bergbau"}));
  EXPECT_TRUE(allClosed());
  EXPECT_TRUE(recorder_->jobs().empty());
}

// "h" at the key prompt opens the search by name and "!" leaves the form. Thirteen matches for
// "kasse" fill rows 10 to 21 with K01 to K12 and pause; K13 follows on the next page, after which
// the prompt is back at once with the H still in its field.
TEST_F(PowerOfAttorney, TheLetterSearchListsTwelveAPageCaseSensitively) {
  std::vector<tables::Record> insurers;
  for (int i = 1; i <= 13; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    insurers.push_back({{"VERSKZ", "K" + number}, {"NAME1", "Krankenkasse " + number}});
  }
  append("vers", insurers);
  // A listed row is the key padded to seven columns and then the name, so "K01" is followed by
  // four blanks.
  const auto line = [](std::string_view key, std::string_view name) {
    return rt::padRight(key, 7) + std::string(name);
  };

  Texts firstPage, afterKasse, afterEmpty;
  std::string pauseRow, fieldAfter;
  keys().type("  4711").press(key::Enter).type("h").press(key::Enter).type("kasse").press(key::Enter);
  keys().look([&] {
    firstPage = listed(10, 21);
    pauseRow = cells(22, 0, 40);
  });
  keys().press(key::Enter).look([&] {
    afterKasse = listed(10, 11);
    fieldAfter = keyPrompt();
  });
  // The third entry of afterKasse is the row under a search for "Kasse", which must be empty
  // because the names hold the word in small letters.
  keys().type("h").press(key::Enter).type("Kasse").press(key::Enter).look([&] {
    afterKasse.push_back(cells(10, 0, 80));
  });
  // The second Enter submits an empty search text, which matches every address, and the third
  // turns the page. Page one takes two addresses from the fixture and K01 to K10, leaving K11,
  // K12, K13 and LEER for rows 10 to 13.
  keys().type("h").press(key::Enter, 2).press(key::Enter).look([&] { afterEmpty = listed(10, 13); });
  keys().type("!").press(key::Enter);
  run(DRVOLL);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(firstPage.front(), line("K01", "Krankenkasse 01"));
  EXPECT_EQ(firstPage.back(), line("K12", "Krankenkasse 12"));
  EXPECT_EQ(pauseRow, "     Weiter mit ENTER ...");
  EXPECT_EQ(afterKasse, Texts({line("K13", "Krankenkasse 13"), "", ""})) << "no capital K in any name";
  EXPECT_EQ(fieldAfter, "Bitte Adr-Kennzeichen eingeben :  H");
  // Every address, the empty one's key last, twelve of them on the first page.
  ASSERT_EQ(afterEmpty.size(), 4u);
  EXPECT_EQ(afterEmpty[0], line("K11", "Krankenkasse 11"));
  EXPECT_TRUE(afterEmpty[3].starts_with("LEER")) << afterEmpty[3];
  EXPECT_TRUE(allClosed());
}

// The first name is 28 characters long and leaves no padding of its own, so the blank before
// "Annahme" has to come from the listing.
TEST_F(PowerOfAttorney, TheLetterSearchSetsTheSecondNameABlankAfterAFullFirst) {
  append("vers", {{{"VERSKZ", "KREM"}, {"NAME1", "Krematorium Niederhagen GmbH"}, {"NAME2", "Annahme"}}});
  std::string listedRow;
  keys().type("  4711").press(key::Enter).type("h").press(key::Enter).type("Krema").press(key::Enter);
  keys().look([&] { listedRow = cells(10, 0, 80); }).type("!").press(key::Enter);
  run(DRVOLL);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(listedRow, "     KREM   Krematorium Niederhagen GmbH Annahme");
}

// After "n" the prompt offers the last key, AOK, again. Accepting it with Enter reads the address
// and the case anew, so neither XXX nor YYY survives on rows 6 and 15.
TEST_F(PowerOfAttorney, AnswersOtherThanJOrATakeAddressAndCaseAfresh) {
  std::string askedAgain;
  Texts again;
  keys().type("  4711").press(key::Enter).type("aok").press(key::Enter);
  keys().press(key::Down).type("XXX").press(key::Down, 6).type("YYY").press(key::PgDn).type("n");
  keys().look([&] { askedAgain = keyPrompt() + "|" + cells(6, 5, 40); }).hesitate().press(key::Enter);
  keys().look([&] { again = {cells(6, 23, 40), cells(15, 23, 40)}; }).press(key::PgDn).type("a");
  run(DRVOLL);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(askedAgain, "Bitte Adr-Kennzeichen eingeben :  AOK|") << "the prompt stands on a screen of its own";
  EXPECT_EQ(again, Texts({"AOK Niedersachsen", "Gartenweg 3"}));
}

TEST_F(PowerOfAttorney, TheDeceasedsNameFillsABoxOf29Characters) {
  struct Case {
    const char* firstName;
    const char* name;
    std::string line;
  };
  // The lengths before padding are 28, 30 and 0: one below the box, one above it, and no name at
  // all, which still yields 29 blanks.
  const Case cases[] = {
      {"Anna", "Abcdefghijklmnopqrstuvw", "Anna Abcdefghijklmnopqrstuvw "},
      {"Anna", "Abcdefghijklmnopqrstuvwxy", "Anna Abcdefghijklmnopqrstuvwxy"},
      {"", "", std::string(29, ' ')},
  };
  for (const Case& c : cases) {
    changeCase({{"VORNAME", c.firstName}, {"NAME", c.name}});
    std::string zeile1;
    keys().type("  4711").press(key::Enter).type("aok").press(key::Enter).look([&] {
      zeile1 = rt::memvars().text("zeile1");
    });
    keys().press(key::PgDn).type("j").hesitate().press(key::Enter);
    run(DRVOLL);
    EXPECT_EQ(zeile1, c.line) << c.name;
    const std::string printed = sheets().back().at(11);
    // The sheet's row can be shorter than 25 characters when the name is blank, and substr throws
    // for a start beyond the end; the minimum turns that case into an empty text.
    EXPECT_EQ(printed.substr(std::min<std::size_t>(25, printed.size())), rt::trimRight(c.line)) << c.name;
  }
}

}  // namespace
}  // namespace forms
