/*
 * Runs whole forms through BlattDRG and compares the page, row, column and text of what was drawn,
 * together with the values handed back. Each test builds its tables and queues the dialog answers
 * before it prints, because the dialogs open during the call. A prompt table is named like the
 * form with "p" behind it, so a test that makes none goes straight to the form's own elements. The
 * last test prints to a real PDF and reads its text back.
 */
#include "print/graphical_form_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "print/form_print_testing.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/system_printers.h"

namespace print {
namespace {

using rt::gui::testing::find;
using rt::gui::testing::press;
using testing::Placed;
using testing::Row;

class GraphicalFormPrinter : public testing::FormPrintTest {
 protected:
  std::optional<double> print(std::string_view form, FormPrintRun *run = nullptr) {
    return BlattDRG(form, owner_.get(), run);
  }

  // A prompt table asking the copies, the VAT and two-sided answers and a value
  // of the form's own.
  void makeQuestions(std::string_view copies, std::string_view vat = "n", std::string_view twoSided = "n") {
    // The last field of a row names the value that takes the answer. The row with an empty name
    // checks that such an answer is dropped without disturbing the print.
    makeForm("bl_tp", {{"p", "t", "Anzahl", std::string(copies), 0, "v", "cAnz"},
                       {"p", "t", "MwSt", std::string(vat), 0, "v", "cMwstjn"},
                       {"p", "t", "Zweiseitig", std::string(twoSided), 0, "v", "cZweiseitjn"},
                       {"p", "t", "Gruss", "Hallo", 0, "v", "cGruss"},
                       {"p", "t", "nirgends", "verloren", 0, "v", ""}});
  }
};

TEST_F(GraphicalFormPrinter, WithoutPromptTablePrintsOneCopyWithoutVatSecondCurrencyAndBackSide) {
  // A row begins with the side code and the kind. From the fourth field on it gives the text and
  // its font slot, the area, the expression and its font slot, then row and column.
  makeForm("bl_t", {
                       {"", "", "", "Rechnung", 2, "1", "NAME", 1, 3, 10},
                       {"", "", "", "Betrag:", 1, "v", "12.5", 1, 5, 10},
                       {"", "M", "", "MwSt", 1, "", "", 0, 6, 10},
                       {"", "h", "", "DM", 1, "", "", 0, 7, 10},
                       {"2", "", "", "hinten", 1, "", "", 0, -2, 10},  // moves two rows on, unprinted
                       {"", "", "", "Ende", 1, "", "", 0, 0, 20},
                       {"", "", "", "unsichtbar", 0, "v", "'auch'", 0, -1, 0},
                       {"", "", "", "Schluss", 1, "", "", 0, -1, 5},
                       {},
                       {"", "Z", "", "Umbruch", 1, "", "", 0, 0, 0},
                       {"", "", "", "Seite 2", 1, "", "", 1, 2, 10},
                   });
  acceptCorrections(1);
  FormPrintRun run;
  std::optional<double> total = print("bl_t", &run);
  ASSERT_TRUE(total.has_value());
  EXPECT_EQ(*total, 0);
  EXPECT_EQ(run.copies, -1);
  EXPECT_EQ(run.section, 0);
  // A row of 0 stays on the current row and a negative one moves down by that much. From row 5 the
  // unprinted back side leads to 7, where "Ende" stands, the element without fonts to 8, and
  // "Schluss" to 9. The VAT and second-currency elements are removed before printing, so they move
  // nothing. Values follow the printed width of their text: "Betrag:" takes columns 10 to 16, and
  // its value starts at 17.
  EXPECT_EQ(placed(), (std::vector<Placed>{{1, 3, 10, "", "Rechnung"},
                                           {1, 3, 16, "", "Meier"},
                                           {1, 5, 10, "", "Betrag:"},
                                           {1, 5, 17, "", "   12.50"},
                                           {1, 7, 20, "", "Ende"},
                                           {1, 9, 5, "", "Schluss"},
                                           {2, 2, 10, "", "Seite 2"}}));
  EXPECT_EQ(placed().front().font, "10.Arial");
  EXPECT_EQ(placed().back().font, "12.Courier New");
  EXPECT_EQ(recorder_->documents().size(), 1u);
  // The work area selected before the call is back, and the form table has been closed.
  EXPECT_EQ(rt::db::selected(), 5);
  EXPECT_FALSE(rt::db::area(20).isOpen());
}

TEST_F(GraphicalFormPrinter, AnswersSetCopiesVatAndBackSideAndLiveForThePrintOnly) {
  makeQuestions("2", "j", "2");
  makeForm("bl_t", {{"", "", "", "Gruss", 1, "v", "cGruss", 1, 1, 1},
                    {"", "M", "", "MwSt", 1, "", "", 0, 2, 1},
                    {"2", "", "", "hinten", 1, "", "", 0, 3, 1}});
  // Two corrections are needed, one for the questions and one for the form's elements.
  acceptCorrections(2);
  FormPrintRun run;
  ASSERT_TRUE(print("bl_t", &run).has_value());
  std::vector<Placed> copy = {
      {1, 1, 1, "", "Gruss"}, {1, 1, 6, "", "Hallo"}, {1, 2, 1, "", "MwSt"}, {1, 3, 1, "", "hinten"}};
  std::vector<Placed> both = copy;
  // The second copy must match the first in everything but the page number.
  for (Placed p : copy) both.push_back({2, p.row, p.column, p.font, p.text});
  EXPECT_EQ(placed(), both);
  EXPECT_EQ(run.copies, -1);
  // The answers are held by a local object of BlattDRG, so they must be gone once it returns and
  // cannot leak into the next print.
  EXPECT_FALSE(rt::memvars().exists("cGruss"));
  EXPECT_FALSE(rt::memvars().exists("cAnz"));
}

TEST_F(GraphicalFormPrinter, CopiesAnsweredZeroPrintNothing) {
  makeQuestions("0");
  makeForm("bl_t", {{"", "", "", "Text", 1, "", "", 0, 1, 1}});
  acceptCorrections(2);
  // Zero copies still count as a successful print: a total comes back and a document is started,
  // but the copy loop ends before its first pass.
  ASSERT_TRUE(print("bl_t").has_value());
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_TRUE(printedTexts().empty());
  EXPECT_TRUE(recorder_->documents()[0].pages.empty()) << "no blank sheet";
}

TEST_F(GraphicalFormPrinter, EmptyQuestionsOrElementsPrintNothing) {
  makeForm("bl_tp", {});
  makeForm("bl_t", {{"", "", "", "Text", 1, "", "", 0, 1, 1}});
  acceptCorrections(1);
  // This form has elements of its own but stops at its empty prompt table. The next one has no
  // prompt table and stops at its empty element list. Both return before a printer is created, so
  // no document is recorded.
  EXPECT_FALSE(print("bl_t").has_value());
  makeForm("bl_e", {});
  acceptCorrections(1);
  EXPECT_FALSE(print("bl_e").has_value());
  EXPECT_TRUE(recorder_->documents().empty());
  EXPECT_EQ(rt::db::selected(), 5);
}

TEST_F(GraphicalFormPrinter, TurnOverWaitsForYesAndPrintsTheElementOnTheNewPage) {
  makeForm("bl_t", {{"", "", "", "vorne", 1, "", "", 0, 1, 1},
                    {"s", "", "", "hinten", 1, "", "", 0, 1, 1},
                    {"B", "", "", "dritte", 1, "", "", 0, 1, 1}});
  script_ = std::make_unique<rt::gui::testing::DialogScript>();
  int asked = 0;
  script_->then("fieldCorrection", [](QWidget &window) { press(window, rt::gui::fKey(10)); });
  // The first answer must bring the question back. If No were accepted, asked would stay at 1.
  for (const char *answer : {"no", "yes"})
    script_->then("messageBox", [&asked, answer](QWidget &window) {
      rt::gui::testing::hesitate();
      ++asked;
      EXPECT_EQ(window.windowTitle(), "Formular umdrehen!");
      find<QWidget>(window, answer)->setFocus();
      press(window, rt::gui::kSpace);
    });
  print("bl_t");
  EXPECT_EQ(asked, 2);
  // The lower-case "s" counts as well, because codes are compared in upper case. "B" opens page 3
  // without a question.
  EXPECT_EQ(placed(), (std::vector<Placed>{{1, 1, 1, "", "vorne"}, {2, 1, 1, "", "hinten"}, {3, 1, 1, "", "dritte"}}));
}

TEST_F(GraphicalFormPrinter, GroupsPrintTheCaseLinesOfTheirSectionWithSubtotalsAndVatPerCopy) {
  // The section is 0 here, as no answer sets it. A blank or "A" in RN reads as 0 and is taken,
  // while "2" belongs to another section. The KENNZ "2" line is not printed but still sets lFremd,
  // and the line of case 4712 ends the run.
  openLines(
      {{{"AUFTRNR", 4711}, {"KENNZ", "1"}, {"RN", " "}, {"MWST_SCHL", "3"}, {"BETRAG", 119}, {"BEZEICH", "Sarg"}},
       {{"AUFTRNR", 4711}, {"KENNZ", "1"}, {"RN", "A"}, {"MWST_SCHL", "2"}, {"BETRAG", 50}, {"BEZEICH", "Blumen"}},
       {{"AUFTRNR", 4711}, {"KENNZ", "1"}, {"RN", "2"}, {"MWST_SCHL", "3"}, {"BETRAG", 1000}, {"BEZEICH", "II"}},
       {{"AUFTRNR", 4711}, {"KENNZ", "2"}, {"RN", " "}, {"BETRAG", 30}, {"BEZEICH", "Fremd"}},
       {{"AUFTRNR", 4711}, {"KENNZ", "1"}, {"RN", " "}, {"BETRAG", 0}, {"BEZEICH", "Gratis"}},
       {{"AUFTRNR", 4712}, {"KENNZ", "1"}, {"RN", " "}, {"BETRAG", 999}, {"BEZEICH", "anderer Fall"}}});
  makeQuestions("2");
  makeForm("bl_t", {{"", "", "", "Pos", 1, "", "", 0, 10, 5},
                    {"r", "", "", "", 0, "v", "bezeich", 1, -1, 5},
                    {"r", "", "", "", 0, "v", "betrag", 1, 0, 30},
                    {"R", "1", "", "", 0, "3", "", 0, 0, 0},
                    {"", "", "", "Summe", 1, "v", "nS1", 1, -1, 5},
                    {"", "", "", "MwSt", 1, "v", "nMSum", 1, -1, 5},
                    {"", "", "", "Fremd", 1, "v", "IIF(lFremd, 'ja', 'nein')", 1, -1, 5},
                    {"", "", "", "EUR", 1, "v", "nGSh", 1, -1, 5}});
  acceptCorrections(2);
  std::optional<double> total = print("bl_t");
  ASSERT_TRUE(total.has_value());
  // The lines taken add up to 119 + 50 + 0; the 1000 of the other section and the 30 of the other
  // kind stay out.
  EXPECT_EQ(*total, 169);
  // "Gratis" has no amount behind it because a 0 shows nothing. The 19.00 is the tax contained in
  // 119, the one printed amount with key 3.
  std::vector<std::string> copy = {"Pos",      "Sarg", "  119.00", "Blumen", "   50.00", "Gratis", "Summe",
                                   "  169.00", "MwSt", "   19.00", "Fremd",  "ja",       "EUR",    "  338.00"};
  std::vector<std::string> both = copy;
  both.insert(both.end(), copy.begin(), copy.end());
  // If sums or VAT carried over between copies, the second would show larger figures than the
  // first.
  EXPECT_EQ(printedTexts(), both);
  // Collecting a member moves the position as well, so the lines begin one row
  // further down.
  std::vector<Placed> rows = placed();
  // "Pos" stands on row 10 and collecting the first member moves to 11, so the three lines take
  // rows 12 to 14 and "Summe" follows on 15.
  EXPECT_EQ(rows[1], (Placed{1, 12, 5, "", "Sarg"}));
  EXPECT_EQ(rows[2], (Placed{1, 12, 30, "", "  119.00"}));
  EXPECT_EQ(rows[5], (Placed{1, 14, 5, "", "Gratis"}));
  EXPECT_EQ(rows[6], (Placed{1, 15, 5, "", "Summe"}));
  EXPECT_EQ(rows[copy.size()].page, 2);
}

}  // namespace
}  // namespace print

namespace print {
namespace {

// The option -layout keeps the spacing of the page, and the final dash sends the text to standard
// output, where it is captured. The tool pdftotext has to be installed.
std::string pdfText(const std::filesystem::path &pdf) {
  return rt::os::testing::commandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

TEST_F(GraphicalFormPrinter, AnInvoiceFormPrintsToAPdf) {
  rt::printer::ensureGuiApplication();
  rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before the print begins.
  std::ofstream(root_ / "printer.conf") << "PDF=" << (root_ / "Ausdrucke").string() << "\n";
  openLines({{{"AUFTRNR", 4711}, {"KENNZ", "1"}, {"RN", " "}, {"MWST_SCHL", "3"}, {"BETRAG", 119}, {"BEZEICH", "Sarg"}},
             {{"AUFTRNR", 4711},
              {"KENNZ", "1"},
              {"RN", " "},
              {"MWST_SCHL", "3"},
              {"BETRAG", 238},
              {"BEZEICH", "Trauerfeier"}}});
  makeQuestions("2", "j");
  makeForm("bl_t", {{"", "", "", "Rechnung Nr.", 2, "v", "cAuf", 1, 3, 10},
                    {"", "", "", "an", 1, "1", "NAME", 1, 5, 10},
                    {"r", "", "", "", 0, "v", "bezeich", 1, -1, 10},
                    {"r", "", "", "", 0, "v", "betrag", 1, 0, 40},
                    {"R", "1", "", "", 0, "3", "", 0, 0, 0},
                    {"", "", "", "Summe", 1, "v", "nS1", 1, -2, 10},
                    {"", "M", "", "enthaltene MwSt", 1, "v", "nMSum", 1, -1, 10}});
  acceptCorrections(2);
  ASSERT_TRUE(print("bl_t").has_value());
  std::filesystem::path pdf = root_ / "Ausdrucke" / "print-0001.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string layout = pdfText(pdf);
  // The subtotal is 119 + 238 = 357, and the tax contained in it is 19 + 38 = 57.
  for (const char *text : {"Rechnung Nr.", "4711", "Meier", "Sarg", "119.00", "Trauerfeier", "238.00", "Summe",
                           "357.00", "enthaltene MwSt", "57.00"})
    EXPECT_NE(layout.find(text), std::string::npos) << text << " is not in\n" << layout;
  // pdftotext ends each page with a form feed, so the first and the last one differ only if there
  // is more than one page.
  EXPECT_NE(layout.find('\f'), layout.rfind('\f')) << "two copies on two pages";
}

}  // namespace
}  // namespace print
