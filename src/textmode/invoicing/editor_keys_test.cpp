/*
 * Plays scripted keys through the whole editor and checks what it shows, stores, books and prints.
 * The keys and the looks at the screen are queued before runMenu or handed to it, and a look sees
 * the screen as it stands between the keys around it. Stored lines are then read through
 * sectionRows, an article's figures through figures, and prints through the recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

using rt::console::key::f;

class EditorKeys : public testing::InvoicingTest {
 protected:
  std::vector<std::string> seen;
  // Queues a look that keeps the first six places of a row, the width of the command field,
  // without the text and price shown beside it.
  void keep(int row) {
    console_.look(
        [this, row] { seen.push_back(rt::trim(shown(row).substr(0, std::min<std::size_t>(shown(row).size(), 6)))); });
  }
};

TEST_F(EditorKeys, EndeStoresDruStoresAndPrintsDrunPrintsNothingWhileTheDmLeads) {
  struct Case {
    bool dmLeads;
    const char* keys;
    std::size_t documents;
    const char* row;
  };
  const Case cases[] = {
      {false, "1000\rjende\r", 0, " |1| 1|1000|Sarg Eiche|1955.83/1000.00"},
      {false, "1000\rjdru\rh\r\rn1\r", 1, " |1| 1|1000|Sarg Eiche|1955.83/1000.00"},
      {true, "1000\rjdrun\rh\r\rn1\r", 0, " |1| 1|1000|Sarg Eiche|1955.83/1000.00"},
      {true, "1000\rjdru\rh\r\rn1\r", 1, " |1| 1|1000|Sarg Eiche|1955.83/1000.00"},
  };
  for (const Case& c : cases) {
    // Each run stores its line, and the next one would load it again if the table were not
    // emptied.
    emptyTable("auftr");
    // The recorder keeps the documents of earlier cases, so only the increase counts.
    const std::size_t printed = recorder_->documents().size();
    settings(c.dmLeads);
    runMenu("PRRECH", "3", std::string(kCase) + c.keys);
    EXPECT_TRUE(console_.scriptDone()) << c.keys;
    // The pair is DM before Euro, 1000 x 1.95583 = 1955.83, and comes out the same whichever
    // currency leads.
    EXPECT_EQ(sectionRows(), std::vector<std::string>{c.row}) << c.keys;
    EXPECT_EQ(recorder_->documents().size() - printed, c.documents) << c.keys;
  }
}

TEST_F(EditorKeys, TheSeriesKeysOfferTheArticlesOfTheSeries) {
  // A fourth record with a stop mark gives "sp" a place to halt.
  append("serie", {{{"ZEILE", 4}, {"ART", "4000"}, {"STOP", "X"}}});
  console_.type(kCase);
  // F5 on the first record stays there and shows 1000; the four F6 then walk the series and end
  // past its last record, where the field is blank.
  for (int key : {5, 6, 6, 6, 6}) {
    console_.press(f(key));
    keep(22);
  }
  console_.type("ende\r");
  runMenu("PRRECH", "3", "");
  EXPECT_EQ(seen, (std::vector<std::string>{"1000", "1500", "2850", "4000", ""}));
  seen.clear();
  console_.type(kCase);
  // F6 goes to 1500, F7 passes over 2850 to the mark at 4000, the next F7 runs off the end, and F5
  // comes back to the last record.
  for (int key : {6, 7, 7, 5}) {
    console_.press(f(key));
    keep(22);
  }
  console_.type("ende\r");
  runMenu("PRRECH", "3", "");
  EXPECT_EQ(seen, (std::vector<std::string>{"1500", "4000", "", "4000"}));
}

TEST_F(EditorKeys, CommandsAreLowerCaseAndExact) {
  std::vector<std::string> rows;
  console_.type(kCase);
  console_.look([&] {
    rows.push_back(shown(2));
    rows.push_back(shown(21));
  });
  console_.type("end\r");
  // "end" is left in the field because no command took it, and no message appears.
  console_.look([&] { rows.push_back(shown(22)); });
  console_.type("ENDE\r");
  console_.look([&] { rows.push_back(shown(22)); });
  console_.type("ende\r");
  runMenu("PRRECH", "3", "");
  // Built by appending, since the line character is longer than one byte.
  std::string rule;
  for (int n = 0; n < 80; ++n) rule += "─";
  EXPECT_EQ(rows, (std::vector<std::string>{rule, rule, "end", "       Artikel-Nr nicht vorhanden !!!"}));
  EXPECT_TRUE(sectionRows().empty());
}

// The command field reads an article number in the one form of its key:
// each way of typing 1000 adds its line and books one out of its stock.
TEST_F(EditorKeys, AnArticleNumberIsFoundHoweverItIsTyped) {
  // Emptying the order table does not give the stock back, so it falls from run to run: 9, 8, 7,
  // 6.
  int stock = 10;
  for (const char* typed : {"1000", " 1000", "1000.", "01000"}) {
    emptyTable("auftr");
    runMenu("PRRECH", "3", std::string(kCase) + typed + "\rjende\r");
    EXPECT_TRUE(console_.scriptDone()) << typed;
    EXPECT_EQ(sectionRows(), std::vector<std::string>{" |1| 1|1000|Sarg Eiche|1955.83/1000.00"}) << typed;
    EXPECT_EQ(figures("1000").substr(0, figures("1000").find('|')), std::to_string(--stock)) << typed;
  }
}

TEST_F(EditorKeys, AnArticleWithoutPriceAsksTheAmountAndOnlyJAddsTheLine) {
  // "J" drops article 1000. Article 3000 has no price, so its amount is open at once, and 12.50 x
  // 1.95583 gives 24.45 DM.
  runMenu("PRRECH", "3", std::string(kCase) + "1000\rJ3000\r12,50jende\r");
  EXPECT_EQ(sectionRows(), std::vector<std::string>{" | | 1|3000|Hinweis|24.45/12.50"});
  // The dropped entry has booked nothing on its article.
  EXPECT_EQ(figures("1000"), "10|0|0.00|0.00");
}

// "j" typed with its Enter in one motion adds the line, and the Enter goes
// with the answer also where the text or the amount is open in the same read;
// an Enter typed a moment later acts on the command field.
TEST_F(EditorKeys, TheEnterTypedWithTheAnswerGoesWithIt) {
  struct Case {
    const char* keys;
    bool hesitating;
    const char* row;
    const char* said;
  };
  // In the second case the late Enter meets a blank command field, which counts as article number
  // 0 and is refused as unknown.
  const Case cases[] = {
      {"3000\r12,50j", false, " | | 1|3000|Hinweis|24.45/12.50", ""},
      {"3000\r12,50j", true, " | | 1|3000|Hinweis|24.45/12.50", "Artikel-Nr nicht vorhanden !!!"},
      {"1000\rn\r\r\rj", false, " |1| 1|1000|Sarg Eiche|1955.83/1000.00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.hesitating ? " with a pause" : ""));
    emptyTable("auftr");
    // A value no case expects, so a look that never ran cannot pass for an empty row.
    std::string said = "?";
    console_.type(kCase).type(c.keys);
    if (c.hesitating) console_.hesitate();
    console_.press(rt::console::key::Enter).look([&] { said = rt::trim(shown(22)); }).type("ende\r");
    runMenu("PRRECH", "3", "");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(sectionRows(), std::vector<std::string>{c.row});
    EXPECT_EQ(said, c.said);
  }
}

TEST_F(EditorKeys, AnAmountWhoseOtherSideWouldNotFitIsAskedAgain) {
  std::string said;
  // 51129.19 x 1.95583 gives 100000.00, one cent above what a line can hold.
  console_.type(kCase).type("3000\r51129,19j");
  console_.look([&] { said = shown(23); });
  // The Enter typed with "j" goes with it; the next one leaves the text as it is.
  console_.type("\r\r40000\rjende\r");
  runMenu("PRRECH", "3", "");
  EXPECT_EQ(said, "                            Umgerechnet 100000.00 DM: zu hoch.");
  // 40000 Euro give 78233.20 DM, which fits.
  EXPECT_EQ(sectionRows(), std::vector<std::string>{" | | 1|3000|Hinweis|78233.20/40000.00"});
}

// The statement's texts are 70 characters wide: none is cut at the edge.
TEST_F(EditorKeys, TheStatementsTextsStandWholeOnTheScreen) {
  // 6 + 59 + 5 and 9 + 56 + 5 characters both make 70, and the closing "Ende" shows whether the
  // end was cut.
  const std::string payment = "Bitte " + std::string(59, 'z') + " Ende";
  const std::string credit = "Guthaben " + std::string(56, 'g') + " Ende";
  setFields("vektexte", {{"ZATXT1", payment}, {"GUTXT2", credit}});
  std::vector<std::string> rows;
  console_.type(kCase).type("dru\r");
  console_.look([&] { rows = {shown(10), shown(17)}; });
  console_.press(rt::console::key::PgDn).type("n");
  runMenu("PRRECH2", "5", "");
  EXPECT_TRUE(console_.scriptDone());
  // The texts start at column 5, so 70 characters reach to column 74 of the row.
  EXPECT_EQ(rows, (std::vector<std::string>{"     " + payment, "     " + credit}));
}

}  // namespace
}  // namespace invoicing
