/*
 * Drives the invoice by scripted keys and checks the screen, the paper and the state it leaves
 * behind. Keys and looks are queued first and take effect only as the form reaches them, so what a
 * look stores may be checked only after the run. The form starts in two ways: by run without a
 * case number, which has to end with every table closed, and by fromCaseForm over open tables,
 * which have to stay as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "print/page_placement.h"
#include "print/print_values.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "shell/settings.h"
#include "tables/table_sets.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

class HealthInsurerInvoice : public testing::FormTest {
 protected:
  // The case form's tables with the case shown, and FoKK run as its "KK" runs it.
  void fromCaseForm(std::string_view number) {
    shell::EUROV();
    // A marker that belongs to the caller: expectCaseFormTablesOpen looks for it afterwards, so a
    // form that cleared or changed its caller's variables would fail.
    rt::memvars().set("schdat", "1111110");
    tables::DATEI();
    rt::db::select(1);
    // The table stands on 4711 whatever number is passed on, so a run with another number also
    // shows that the form returns to the caller's record.
    ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711")));
    // The call goes by name through the registry and not straight to the C++ function, so the
    // form's registration is tested too.
    rt::expr::routines().call("FoKK", {std::string(number)});
  }
  // Open tables are not enough: the selected area and its record have to be the caller's again,
  // and the form's own variables, t1 standing for them, have to be gone.
  void expectCaseFormTablesOpen() {
    for (int area = 1; area <= 6; ++area) EXPECT_TRUE(rt::db::area(area).isOpen()) << area;
    EXPECT_EQ(rt::db::selected(), 1);
    EXPECT_EQ(rt::db::area(1).get("AUFTRNR").num(), 4711);
    EXPECT_EQ(rt::memvars().text("schdat"), "1111110");
    EXPECT_FALSE(rt::memvars().exists("t1"));
  }
};

TEST_F(HealthInsurerInvoice, FromTheCaseFormTheInsurerIsAskedFirstAndTheTablesStayOpen) {
  std::string first;
  // Taken before the first key, so it shows what the form asks first. The insurer prompt here
  // means that the case number passed in was accepted without asking.
  keys().look([&] { first = cells(5, 5, 40); });
  // One PgDn for each of the two reads; "a" then leaves at the confirmation, so nothing may reach
  // the printer.
  keys().type("aok").press(key::Enter).press(key::PgDn, 2).type("a");
  fromCaseForm("  4711");
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(first, "Bitte Adr-Kennzeichen eingeben :");
  EXPECT_TRUE(recorder_->jobs().empty());
  expectCaseFormTablesOpen();

  // The same way again, but confirmed with "j"; the hesitant Enter passes the wait for the paper.
  keys().type("aok").press(key::Enter).press(key::PgDn, 2).type("j").hesitate().press(key::Enter);
  fromCaseForm("  4711");
  EXPECT_EQ(sheets().at(0).at(19).substr(8), "Sterbefall: Hans Müller"_cp850);
  EXPECT_EQ(formFeeds(), 1u);
  expectCaseFormTablesOpen();
}

TEST_F(HealthInsurerInvoice, ACaseTheTableDoesNotHoldIsToldOnceThenTheEmptyPromptAsks) {
  Texts shown;
  keys().look([&] { shown.push_back(cells(12, 19, 40)); }).press(key::Enter);
  // The variable is recorded beside the prompt to show that the refused number is not offered
  // again: auf is back to six blanks. "!" then leaves the prompt.
  keys().look([&] { shown.push_back(cells(6, 19, 40) + "|" + rt::memvars().text("auf")); });
  keys().type("!").press(key::Enter);
  fromCaseForm("  9999");
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(shown, Texts({"Auftrags-Nr nicht vorhanden", "Bitte Auftr-Nr eingeben :|      "}));
  expectCaseFormTablesOpen();
}

TEST_F(HealthInsurerInvoice, TheTotalIsTheSumAfterEachFirstReadAndATypedOnePrints) {
  Texts totals;
  const auto lookAtTotal = [&] { keys().look([&] { totals.push_back(cells(13, 65, 10)); }); };
  keys()
      .type("  4711")
      .press(key::Enter)
      .type("aok")
      .press(key::Enter)
      .press(key::Down, 9)
      .type("100,00")
      .press(key::Down, 2);
  // Enter on the second amount ends the first read, so the look queued next sees the sum 100.00 +
  // 50.50.
  keys().type("50,50").press(key::Enter);
  lookAtTotal();
  // The typed 200 is confirmed with "n", which starts the questions again. The insurer's key and
  // the amounts are kept, so an Enter and a PgDn lead back to the total, which is 150.50 again and
  // no longer 200.
  keys().type("200").press(key::Enter).press(key::PgDn).type("n");
  keys().hesitate().press(key::Enter).press(key::PgDn);
  lookAtTotal();
  keys().type("175").press(key::Enter).press(key::PgDn).type("j").hesitate().press(key::Enter);
  run([] { FOKK(); });
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(totals, Texts({"    150.50", "    150.50"}));
  // The caption's 53 characters from column 8 end before column 61, where the currency starts; the
  // amount is set to end in column 74.
  EXPECT_EQ(sheets().at(0).at(29).substr(61), "EUR     175.00");
  EXPECT_TRUE(allClosed());
}

// The total's caption is the program's: the Enters after the amounts, fast
// or slow, reach the total, and what is typed there is the total, the
// caption whole on the screen and on paper. Asked again after "n", the key
// prompt stands on a screen of its own.
TEST_F(HealthInsurerInvoice, TheTotalsCaptionIsShownAndTheKeyPromptStandsAlone) {
  // Fast, the Enters are already waiting when the form reaches a field; slow, each comes only
  // after a pause. Both have to lead through the same fields.
  for (const bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "slow" : "fast");
    std::string caption, promptRow, insurerRow;
    const auto enter = [&] {
      if (slow) keys().hesitate();
      keys().press(key::Enter);
    };
    keys().type("  4711").press(key::Enter).type("aok").press(key::Enter).press(key::Down, 9).type("500");
    // Two Enters lead from the first amount over the second text to the second amount; the one
    // after "212" ends the first read.
    enter();
    enter();
    keys().type("212");
    enter();
    // What is typed equals the sum 500 + 212, so the amount printed cannot tell where it went. The
    // caption, looked at here and again on paper, does: typed into it, the digits would stand
    // there.
    keys().look([&] { caption = cells(13, 5, 60); }).type("712.00");
    enter();
    keys().press(key::PgDn).type("n");
    // Rows 1 and 13 held parts of the form before the "n"; they have to be empty while the key
    // prompt stands in row 5.
    keys().look([&] { promptRow = cells(5, 0, 80) + "|" + cells(1, 0, 80) + "|" + cells(13, 0, 80); });
    keys().hesitate().press(key::Enter);
    keys().press(key::PgDn, 2).type("j").hesitate().press(key::Enter);
    run([] { FOKK(); });
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(caption, std::string(39, ' ') + "Gesamtsumme   EUR");
    EXPECT_EQ(promptRow, "     Bitte Adr-Kennzeichen eingeben :  AOK||");
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(sheets().empty());
    const std::string totalRow = sheets().back().at(29);
    EXPECT_EQ(totalRow.substr(8, 53), std::string(39, ' ') + "Gesamtsumme   ");
    EXPECT_EQ(totalRow.substr(61), "EUR     712.00");
    EXPECT_TRUE(allClosed());
  }
}

TEST_F(HealthInsurerInvoice, TheLetterSearchWaitsAfterTwelveLinesAlsoWhenNoMoreFollow) {
  std::vector<tables::Record> insurers;
  // Counting from 11 keeps the keys at two digits, so K11 to K22 sort as text in the order of
  // their numbers.
  for (int i = 1; i <= 12; ++i) insurers.push_back({{"VERSKZ", "K" + std::to_string(10 + i)}, {"NAME1", "Kasse"}});
  append("vers", insurers);
  struct Case {
    int hits;
    std::string afterWait;  // row 10 when the key prompt asks again
  };
  // Twelve hits fill the list exactly, from row 10 to row 21; the thirteenth is the first of a
  // second page. The twelve stay in the table for the second round, which adds only K99.
  for (const Case& c : {Case{12, ""}, Case{13, "K99    Kasse"}}) {
    if (c.hits == 13) append("vers", {{{"VERSKZ", "K99"}, {"NAME1", "Kasse"}}});
    std::string beforeWait, afterWait;
    keys().type("  4711").press(key::Enter).type("h").press(key::Enter).type("Kasse").press(key::Enter);
    keys().look([&] { beforeWait = cells(21, 5, 40) + "|" + cells(22, 0, 40); }).press(key::Enter);
    // After the wait the old page has to be gone: with twelve hits both rows are empty, with
    // thirteen K99 stands alone in row 10.
    keys().look([&] { afterWait = cells(10, 5, 40) + "|" + cells(11, 5, 40); });
    keys().type("!").press(key::Enter);
    run([] { FOKK(); });
    EXPECT_TRUE(keys().scriptDone()) << c.hits;
    EXPECT_EQ(beforeWait, "K22    Kasse|     Weiter mit ENTER ...") << c.hits;
    EXPECT_EQ(afterWait, c.afterWait + "|") << c.hits;
  }
}

TEST_F(HealthInsurerInvoice, AGivenUpPrinterLeavesNoPrintRowsAndTheCaseFormsTablesOpen) {
  recorder_->setPortReady(false);
  // The printer is found not ready only after the Enter for the paper, so "A", which gives up,
  // waits until that question is there.
  keys().type("aok").press(key::Enter).press(key::PgDn, 2).type("j").hesitate().press(key::Enter).hesitate().type("A");
  fromCaseForm("  4711");
  EXPECT_TRUE(keys().scriptDone());
  for (const std::string& line : screen()) EXPECT_EQ(line, "");
  EXPECT_TRUE(recorder_->jobs().empty());
  expectCaseFormTablesOpen();
}

TEST_F(HealthInsurerInvoice, OnThePagePrinterOnePage) {
  printToPdf();
  keys()
      .type("  4711")
      .press(key::Enter)
      .type("aok")
      .press(key::Enter)
      .press(key::PgDn, 2)
      .type("j")
      .hesitate()
      .press(key::Enter);
  // The second function runs after the settings are loaded; set before the run, the printer and
  // the geometry could be overwritten by them.
  run([] { FOKK(); },
      [] {
        print::setValue("cLPT", "LPTA");
        // In tenths of a millimetre: 10 mm from the top, 15 mm from the left, rows of 5 mm and
        // columns of 2.5 mm, the grid pdfPages measures by. Row 19 thus lies 10 + 19 * 5 = 105 mm
        // down.
        print::setGeometry({100, 150, 50, 25});
      });
  const auto pages = pdfPages(pdfFolder() / "print-0001.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].at("Sterbefall:").row, 19);
  EXPECT_EQ(pages[0].at("Sterbefall:").column, 8);
}

// The invoice asks for money: it names the firm and its account, on the page
// printer by the installation's letterhead where there is one, clear of its
// head and foot, and else as a letter names its sender: its details at the
// head of the page, where a letterhead has them, and nothing in the foot.
TEST_F(HealthInsurerInvoice, TheFirmAndItsAccountAreNamedByTheLetterheadOrInText) {
  printToPdf();
  writeLetterhead("BRIEFKOP.BMP");
  // A picture that exists is drawn; "-" and a name without a file both have to lead to the details
  // in text.
  const struct {
    const char* dfile3;
    bool drawn;
  } cases[] = {{"BRIEFKOP.BMP", true}, {"-", false}, {"FEHLT.BMP", false}};
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dfile3);
    setSettings({{"DFILE3", c.dfile3}});
    keys()
        .type("  4711")
        .press(key::Enter)
        .type("aok")
        .press(key::Enter)
        .press(key::PgDn, 2)
        .type("j")
        .hesitate()
        .press(key::Enter);
    run([] { FOKK(); },
        [] {
          print::setValue("cLPT", "LPTA");
          print::setGeometry({100, 150, 50, 25});
        });
    EXPECT_TRUE(keys().scriptDone());
    // Each run writes the next file of the same folder, so the counter goes up once a round. The
    // fixed zeros hold for up to nine cases.
    const std::filesystem::path pdf = pdfFolder() / ("print-000" + std::to_string(++file) + ".pdf");
    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_EQ(drawsPicture(pdf), c.drawn);
    EXPECT_EQ(testing::wordsOffPage(pdf), Texts{});
    if (c.drawn) {
      EXPECT_EQ(testing::wordsOnLetterhead(pdf), Texts{});
      EXPECT_EQ(page.count("Bankverbindung:"), 0u) << "the letterhead names it";
      EXPECT_EQ(page.at("Sterbefall:").row, 19);
      continue;
    }
    const Texts head = testing::wordsOnLetterhead(pdf);
    // The " from " after the word makes it match whole, and the count of 1 also catches a detail
    // printed twice.
    for (const char* word :
         {"Bestattungs-Institut", "Kirchstraße", "Telefon", "4711000815", "SPQBDE21XXX", "20/123/45678"})
      EXPECT_EQ(std::ranges::count_if(
                    head, [word](const std::string& on) { return on.starts_with(word + std::string(" from ")); }),
                1)
          << word;
    // From tenths of a millimetre to points: an inch is 254 of the one and 72 of the other.
    constexpr double kHeadBottom = print::kLetterheadHeadBottom * 72 / 254.0;
    // The number after the last blank is the word's bottom edge. A word in the foot would be
    // reported by wordsOnLetterhead too, and its bottom would lie beyond this limit.
    for (const std::string& on : head) EXPECT_LT(std::stod(on.substr(on.rfind(' ') + 1)), kHeadBottom) << on;
    EXPECT_EQ(page.at("Sterbefall:").row, 19);
  }
}

}  // namespace
}  // namespace forms
