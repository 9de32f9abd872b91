/*
 * Drives Freitext with a scripted keyboard against the table vektexte and checks what the screen
 * shows and what the record holds afterwards. The fixture gives two fields known texts. The keys
 * are queued before Freitext is called; a look callback between them copies screen rows while the
 * dialog waits, since the screen is cleared at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "tables/tables_testing.h"

namespace letters {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

class StandardTexts : public testing::LetterTest {
 protected:
  StandardTexts() {
    rt::db::WorkArea& texts = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(texts.use("C:\\QIRA\\vektexte"));
    texts.goTop();
    EXPECT_TRUE(texts.lock());
    texts.put("RTEXT1", "Rechnung alt");
    texts.put("RETXT1", "Aufstellung alt");
    texts.close();
  }
  // One entry for each record, so comparing with a single text also shows that the table holds one
  // record.
  std::vector<std::string> field(const char* name) { return column("vektexte", name); }
};

TEST_F(StandardTexts, OnlySmallJAndNAnswerAndTwiceNoChangesNothing) {
  std::string firstPage;
  // Capitals, x and Enter are no answers: the question waits on until the small n. The first text
  // stands on row 10 from column 6, after the frame, four blanks and the one-blank label.
  keys().type("J").type("N").type("x").press(key::Enter).look([&] { firstPage = screenLine(10); }).type("n");
  // Page one was left unedited, so page two asks its own question.
  keys().type("x").type("n");
  Freitext();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(firstPage.find("║     Rechnung alt"), std::string::npos) << firstPage;
  EXPECT_TRUE(firstPage.ends_with("║")) << "the frame stays";
  EXPECT_EQ(screenLine(2), "") << "the screen is cleared";
  EXPECT_FALSE(rt::db::area(1).isOpen());
  EXPECT_EQ(field("RTEXT1"), Texts{"Rechnung alt"});
  EXPECT_EQ(field("RETXT1"), Texts{"Aufstellung alt"});
}

TEST_F(StandardTexts, AConfirmedFirstPageLeadsStraightIntoTheSecond) {
  std::string head;
  std::string secondPage;
  keys().look([&] { head = screenLine(2); }).type("j");
  std::string edited;
  // The 12 deletions remove "Rechnung alt"; PgDn leaves the fields and brings the confirmation,
  // where n opens them again.
  keys().press(key::Del, 12).type(std::string(60, 'x')).press(key::PgDn);
  keys().look([&] { edited = screenLine(10); }).type("n");
  keys().press(key::Del, 60).type("Rechnung neu").press(key::PgDn).type("j");
  std::string leftOver;
  // No j is queued for the second page, which opens at once. Were its question asked, the first n
  // in the typed text would answer it and nothing would be edited.
  keys().look([&] {
    secondPage = screenLine(9);
    leftOver = screenLine(14);
  });
  keys().press(key::Del, 15).type("Aufstellung neu").press(key::PgDn);
  keys().type("j");
  Freitext();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(head.find("S.T    Freie Texte"), std::string::npos) << head;
  // One frame character, five blanks, 60 x, 13 blanks and the frame again make the 80 columns.
  EXPECT_EQ(edited, "║     " + std::string(60, 'x') + std::string(13, ' ') + "║") << "a long value stands whole";
  EXPECT_EQ(leftOver, "║    Gutschrifts-Text" + std::string(58, ' ') + "║") << "nothing of the first page";
  EXPECT_EQ(secondPage,
            "║     Wir bitten Sie hiermit um Überweisung des Restbetrages innerhalb" + std::string(9, ' ') + "║");
  EXPECT_EQ(field("RTEXT1"), Texts{"Rechnung neu"});
  EXPECT_EQ(field("RETXT1"), Texts{"Aufstellung neu"});
}

TEST_F(StandardTexts, NoAtAConfirmationOpensThePageAgainWithWhatWasTyped) {
  std::string reopened;
  keys().type("j").press(key::Del, 12).type("Entwurf").press(key::PgDn).type("n");
  keys().look([&] { reopened = screenLine(10); }).press(key::PgDn).type("j");
  // The n is no answer here: page two is already open for editing, so it goes into the first
  // field.
  keys().type("n").press(key::PgDn).type("j");
  Freitext();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(reopened.find("║     Entwurf"), std::string::npos) << reopened;
  EXPECT_EQ(field("RTEXT1"), Texts{"Entwurf"});
}

TEST_F(StandardTexts, AnEmptyTableGetsItsOneRecord) {
  zap("vektexte");
  keys().type("n").type("n");
  Freitext();
  EXPECT_EQ(field("RTEXT1"), Texts{""});
}

TEST_F(StandardTexts, WhileAnotherStationHasTheTableOpenTheScreenWaitsAndAsks) {
  tables::testing::OtherStation other([] {
    rt::db::listHeldRecords();
    rt::db::setStationName("PC2");
    return rt::db::area(1).use("C:\\QIRA\\vektexte");
  });
  ASSERT_TRUE(other.holding());
  std::vector<std::string> asked;
  keys().look([&] { asked = rt::console::testing::screenLines(rt::console::console().screen()); }).type("n");
  const auto start = std::chrono::steady_clock::now();
  // Answering n ends in ProgramEnd, after at least five seconds of waiting for the table.
  EXPECT_THROW(Freitext(), rt::ProgramEnd);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_NE(std::find_if(asked.begin(), asked.end(),
                         [](const std::string& line) {
                           return line.find("VEKTEXTE.DBF wird hier allein gebraucht und ist an der Station PC2") !=
                                  std::string::npos;
                         }),
            asked.end());
}

}  // namespace
}  // namespace letters
