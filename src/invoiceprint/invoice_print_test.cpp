/*
 * Prints invoices through Rechdruni onto a recording printer and compares the placed texts, the
 * case's fields and the archive with values worked out by hand. The data runs from records built
 * by the line helper into the order table or the editor's scratch table, through a print, and back
 * out of the recorder and the tables. Prints without a dialog go through printStored or printOnly;
 * prints from the editor go through printFromEditor, whose script answers the field correction.
 * Cases that share one fixture close the tables, set the case's fields anew and put in a fresh
 * recorder before each print, since the former print's results would otherwise count again.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <fstream>

#include "invoiceprint/invoiceprint.h"
#include "invoiceprint/invoiceprint_testing.h"
#include "invoices/editor_dialog.h"
#include "print/page_placement.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace invoiceprint {
namespace {

using namespace rt::literals;
using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::printer::RecordingPrinter;

// The section code rn decides where a line lands: " ", "0" and "1" count to section I, "2" to II
// and "A" to III, while "3" is a disbursement that is neither printed nor archived. The default
// VAT key "3" is taxed at 19 %, so 1172.26 of such lines contain 1172.26 * 19 / 119 = 187.17. A
// number other than 4711 makes the line foreign to the case.
tables::Record line(std::string_view text, double eur, const char* rn, const char* zeile = " 1", int number = 4711) {
  return {{"AUFTRNR", number}, {"BEZEICH", std::string(text)}, {"BETRAGEU", eur}, {"RN", rn}, {"ZEILE", zeile},
          {"MWST_SCHL", "3"}};
}

// Sets up a case 4711 and nine closing texts and offers one way in for each caller of the print:
// stored lines without a dialog, or scratch lines under the field correction. The recorder and the
// table helpers come from the base class.
class InvoicePrint : public testing::PrintRunTest {
 protected:
  InvoicePrint() {
    // The old totals 5, 6 and 7 match none of the sums printed below, so a case that still shows
    // them was not written, and one that shows 0.00 was written with an empty section.
    setFields("best", {{"ANSP_ANR", "Frau"},
                       {"ANSP_STR", "Lindenweg 3"},
                       {"ANSP_ORT", "37412 Quellbrunn"},
                       {"ANREDE", "Frau"},
                       {"RECHBTR1EU", 5},
                       {"RECHBTR2EU", 6},
                       {"RECHBETR1", 7}});
    std::vector<std::pair<std::string, rt::Value>> texts;
    for (int n = 1; n <= 9; ++n) texts.emplace_back("RTEXT" + std::to_string(n), "Schlusstext " + std::to_string(n));
    setFields("vektexte", texts);
  }

  // The text-mode invoicing's call: the case's order lines, no dialog.
  void printStored(double copies = 1, const char* textjn = "J", const char* date = "15.03.2024") {
    // Rechdruni looks the case and its lines up in work areas that must already be open. No editor
    // is passed, so date, closing texts and copies are taken from the arguments as they stand; "h"
    // does not begin with E and selects the HP codes.
    openCase();
    Rechdruni("  4711", "h", date, textjn, copies);
  }

  // The case printed anew with these lines alone, onto a fresh recorder.
  void printOnly(const std::vector<tables::Record>& lines, const char* textjn = "J") {
    // The tables are closed before the order lines are replaced, and openCase in printStored opens
    // them again with the new content. Without the emptying, lines of the former round would add
    // to the sums.
    rt::db::closeAll();
    emptyTable("auftr");
    addLines(lines);
    // The recorder stays in the fixture after the scope ends, so the caller can still read the
    // pages, and document 0 is the one just printed.
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    printStored(1, textjn);
  }

  // The editor's call over its scratch table; `answer` works in the field correction.
  void printFromEditor(const std::vector<tables::Record>& lines, const DialogScript::Step& answer, double copies = 2,
                       bool oneOff = false) {
    openCase();
    // The scratch lines stand in the editor's own work area; passing an editor, even a null one,
    // is what makes Rechdruni read them and ask the field correction. A one-off print goes the
    // same way but takes lines by their content and not by their case number.
    scratchLines(lines);
    DialogScript script;
    script.then("fieldCorrection", answer);
    Rechdruni("  4711", "HP", "15.03.2024", "J", copies, nullptr, oneOff);
    EXPECT_TRUE(script.done());
  }

  // Answers the fields in their order: date, closing texts, copies, letterhead. A nullptr leaves
  // the proposal standing, and fields beyond the end of the list are left alone too, so {nullptr,
  // "n", "1"} changes only the second and third. F10 then confirms the form.
  static DialogScript::Step answering(std::vector<const char*> texts) {
    return [texts](QWidget& window) {
      for (std::size_t n = 0; n < texts.size(); ++n)
        if (texts[n] != nullptr)
          find<QLineEdit>(window, ("field" + std::to_string(n + 1)).c_str())->setText(QString::fromUtf8(texts[n]));
      rt::gui::testing::press(window, rt::gui::fKey(10));
    };
  }
};

TEST_F(InvoicePrint, APageOfThreeSectionsTotalsAndClosingTexts) {
  // Four lines are the smallest number that leaves the body at its highest: 17 + 0, so the first
  // heading stands on row 18. With fewer lines the start moves down by one row for each line short
  // of four.
  addLines({line("Sarg Eiche", 1000, " ", " 1"), line("Blumen", 20, " ", " 2"), line("Friedhofsgebühr"_cp850, 50, "2"),
            line("Grabstelle", 102.26, "A")});
  printStored();
  ASSERT_EQ(recorder_->documents().size(), 1u);
  ASSERT_EQ(recorder_->documents()[0].pages.size(), 1u);
  // Each entry is row, column and text. The closing texts begin at 46 because the VAT ends on row
  // 44, one blank row follows, and the closing row 45 is already reached. Row 29 stays blank
  // between sections II and III, and row 35 before the summary.
  const std::vector<std::string> expected = {
      "6 8 Frau",
      "7 8 Eva Schulz",
      "8 8 Lindenweg 3",
      "10 8 37412 Quellbrunn",
      "12 55   4711 / 15.03.2024",
      "14 25 Frau Anna Meyer",
      "18 10 Leistung I:",
      "19 10 Sarg Eiche",
      "19 57 EUR",
      "19 60  1000.00",
      "20 10 Blumen",
      "20 57 EUR",
      "20 60    20.00",
      "21 60 --------",
      "22 36 Summe I",
      "22 57 EUR",
      "22 60  1020.00",
      "23 60 ========",
      "24 10 Leistung II:",
      "25 10 Friedhofsgebühr",
      "25 57 EUR",
      "25 60    50.00",
      "26 60 --------",
      "27 36 Summe II",
      "27 57 EUR",
      "27 60    50.00",
      "28 60 ========",
      "30 10 Leistung III:",
      "31 10 Grabstelle",
      "31 57 EUR",
      "31 60   102.26",
      "32 60 --------",
      "33 36 Summe III",
      "33 57 EUR",
      "33 60   102.26",
      "34 60 ========",
      "36 36 Leistungen I",
      "36 57 EUR",
      "36 60  1020.00",
      "37 34 + Leistungen II",
      "37 57 EUR",
      "37 60    50.00",
      "38 34 + Leistungen III",
      "38 57 EUR",
      "38 60   102.26",
      "39 60 --------",
      "40 36 Gesamtsumme",
      "40 57 EUR",
      "40 60  1172.26",
      "41 60 ========",
      "43 10 Im Rechnungsbetrag ist die gesetzliche Mehrwertsteuer enthalten:",
      "44 36 19 % MwSt",
      "44 57 EUR",
      "44 60   187.17",
      "46 12 Schlusstext 1",
      "47 12 Schlusstext 2",
      "48 12 Schlusstext 3",
      "49 12 Schlusstext 4",
      "50 12 Schlusstext 5",
      "51 12 Schlusstext 6",
      "52 12 Schlusstext 7",
      "53 12 Schlusstext 8",
      "54 12 Schlusstext 9",
  };
  EXPECT_EQ(grid(), expected);
  // The bold switch is printed in front of the name on row 14 and the normal one alone on row 15,
  // so row 18 shows whether the switch back took hold for the body.
  EXPECT_EQ(textAt(14, 25)->font, "12.COURIER NEW Fett");
  EXPECT_EQ(textAt(18, 10)->font, "12.COURIER NEW");
}

// A firm as the client has no first name: its name keeps the address's left
// edge, a first name of blanks too. A deceased whose first name is not known
// follows the salutation after one blank.
TEST_F(InvoicePrint, ANameWithoutAFirstNameLeavesNoBlankForIt) {
  for (const char* first : {"", "   "}) {
    setFields("best", {{"ANSP_ANR", "Firma"},
                       {"ANSP_VNAME", first},
                       {"ANSP_NAME", "Schreinerei Grasegger GmbH"},
                       {"ANREDE", "Herrn"},
                       {"VORNAME", first},
                       {"NAME", "Schäfer-Großmann"_cp850}});
    printStored();
    ASSERT_NE(textAt(7, 8), nullptr) << "[" << first << "]";
    // Only blanks at the end are trimmed before comparing: a blank left in front by the absent
    // first name would shift the name from the address's edge and fail here.
    EXPECT_EQ(rt::trimRight(textAt(7, 8)->text), "Schreinerei Grasegger GmbH") << "[" << first << "]";
    ASSERT_NE(textAt(14, 25), nullptr) << "[" << first << "]";
    EXPECT_EQ(textAt(14, 25)->text, "Herrn Schäfer-Großmann"_cp850) << "[" << first << "]";
  }
}

// Checks both rules for the vertical place. One line starts from 17 + 3 = 20, so its heading is on
// 21 and the summary on 28. The closing texts start on 46 as long as the body ends above it;
// seventeen lines push the VAT to row 49, and the texts then follow on 51 instead of being drawn
// back up.
TEST_F(InvoicePrint, TheBodyStartsLowerForFewLinesAndTheClosingTextsKeepTheirPlace) {
  struct Case {
    const char* name;
    std::vector<tables::Record> lines;
    const char* textjn;
    int header;       // the first "Leistung" row, 0 for none
    int totals;       // the "Leistungen I" row
    int closingText;  // the first closing text's row, 0 for none
  };
  std::vector<tables::Record> many;
  for (int n = 1; n <= 17; ++n) many.push_back(line("Posten", 1, " ", rt::formatNumber(n, 2, 0).c_str()));
  const std::vector<Case> cases = {
      {"only section II", {line("Friedhof", 50, "2")}, "j", 21, 28, 46},
      {"no lines", {}, "J", 0, 24, 46},
      // below the VAT the total contains
      {"seventeen lines", many, "J", 18, 41, 51},
      {"no closing texts", {line("Friedhof", 50, "2")}, "n", 21, 28, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    setFields("best", {{"AUFTRNR", 4711}});
    printOnly(c.lines, c.textjn);
    // Without lines no section prints its heading. Row 0 holds no text then, so the lookup gives
    // an empty string, which matches the expected "".
    EXPECT_EQ(at(c.header, 10).substr(0, 8), c.header ? "Leistung" : "");
    EXPECT_EQ(at(c.totals, 36), "Leistungen I");
    EXPECT_EQ(at(c.totals + 4, 36), "Gesamtsumme");
    if (c.closingText) {
      EXPECT_EQ(at(c.closingText, 12), "Schlusstext 1");
    }
    // The last text on the page belongs to the closing texts exactly when they were asked for;
    // with "n" the VAT amount is the last.
    EXPECT_EQ(grid().back().find("Schlusstext") != std::string::npos, c.closingText != 0);
  }
}

TEST_F(InvoicePrint, ALongInvoiceGoesOnOnTheNextPageUnderItsNumberAndNothingFallsOffThePrintableArea) {
  std::vector<tables::Record> lines;
  for (int n = 1; n <= 40; ++n) lines.push_back(line("Posten", 1, " ", rt::formatNumber(n, 2, 0).c_str()));
  addLines(lines);
  printStored();
  const auto& pages = recorder_->documents().at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(at(57, 10), "Posten");  // the 39th line, the last row that stands wholly on the page
  EXPECT_EQ(at(6, 8, 0, 1), "Seite 2");
  EXPECT_EQ(at(6, 55, 0, 1), "  4711 / 15.03.2024");
  EXPECT_EQ(at(8, 10, 0, 1), "Posten");
  EXPECT_EQ(at(10, 36, 0, 1), "Summe I");
  EXPECT_EQ(at(10, 60, 0, 1), "   40.00");
  EXPECT_EQ(at(19, 60, 0, 1), "========");
  // The closing texts follow the VAT note, not lowered to where a one-page invoice has them.
  EXPECT_EQ(at(24, 12, 0, 1), "Schlusstext 1");
  // y counts upwards in tenths of a millimetre from the foot of the printable area. A 12 point
  // letter reaches about a fifth of its height below its base line, 12 * 25.4 / 72 * 0.2 = 0.85
  // mm, so that the tails of letters have to stay on the area as well and not just the base line.
  for (const auto& page : pages)
    for (const auto& text : page.texts) EXPECT_GE(text.at.y - 0.2 * 12 * 25.4 / 72 * 10, 0) << text.text;
}

// A page break never parts a section's heading from its first line, nor a
// sum from its rules.
TEST_F(InvoicePrint, APageBreakKeepsAHeadingWithItsLineAndASumWithItsRules) {
  struct Case {
    int lines;                           // in section I, then one in section III
    std::vector<std::string> continued;  // the second page below its head
  };
  // With 35 lines the items end on row 53 and the sum block on 56; after the blank row 57 the
  // heading of section III opens the next page. With 37 lines the items end on 55: the rule alone
  // would fit on 56, but the sum and double rule below it need 57 and 58, so the whole block moves
  // over.
  const Case cases[] = {
      {35, {"8 10 Leistung III:", "9 10 Grabstelle"}},
      {37, {"8 60 --------", "9 36 Summe I", "9 57 EUR", "9 60    37.00", "10 60 ========"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    rt::db::closeAll();
    setFields("best", {{"AUFTRNR", 4711}});
    std::vector<tables::Record> lines;
    for (int n = 1; n <= c.lines; ++n) lines.push_back(line("Posten", 1, " ", rt::formatNumber(n, 2, 0).c_str()));
    lines.push_back(line("Grabstelle", 102.26, "A"));
    printOnly(lines, "n");
    const std::vector<std::string> second = grid(0, 1);
    ASSERT_GE(second.size(), c.continued.size() + 2);
    // The first two texts of the second page are its head, the page number and the invoice number
    // on row 6; the comparison starts after them.
    EXPECT_EQ(std::vector<std::string>(second.begin() + 2, second.begin() + 2 + c.continued.size()), c.continued);
  }
}

// A print with a copy stores the date and the case's totals as its stored
// lines make them, the disbursements too; the lines go to the archive once,
// whatever the copies.
TEST_F(InvoicePrint, StoringAndArchivingByTheCopiesPrinted) {
  struct Case {
    const char* name;
    double copies;
    bool dm;
    std::size_t documents;
    std::vector<std::string> fields;  // RECHBTR1EU, RECHBTR2EU, RECHBETR1, RECHBETR2, RECH_DAT
    std::size_t archived;
  };
  const std::vector<Case> cases = {
      {"one copy", 1, false, 1, {"20.00", "50.00", "102.26", "99.00", "20240315"}, 4},
      {"two copies", 2, false, 2, {"20.00", "50.00", "102.26", "99.00", "20240315"}, 4},
      {"no copy", 0, false, 0, {"5.00", "6.00", "7.00", "8.00", ""}, 4},
      {"the DM leading", 1, true, 0, {"5.00", "6.00", "7.00", "8.00", ""}, 0},
  };
  addLines({line("Sarg", 10, " ", " 1"), line("Kranz", 10, "0", " 2"), line("Friedhof", 50, "2"),
            line("Grab", 102.26, "A"), line("Auslage", 99, "3")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    setFields("best",
              {{"RECHBTR1EU", 5}, {"RECHBTR2EU", 6}, {"RECHBETR1", 7}, {"RECHBETR2", 8}, {"RECH_DAT", rt::Date()}});
    // The archive only grows by printing, so it has to be emptied for each case or the counts
    // would add up over the rounds.
    emptyTable("AUFTR_B");
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    leadCurrency(c.dm);
    printStored(c.copies);
    EXPECT_EQ(recorder_->documents().size(), c.documents);
    std::vector<std::string> stored;
    for (const char* field : {"RECHBTR1EU", "RECHBTR2EU", "RECHBETR1", "RECHBETR2", "RECH_DAT"})
      stored.push_back(caseField(field));
    EXPECT_EQ(stored, c.fields);
    EXPECT_EQ(archived().size(), c.archived);
  }
}

// Tracking follows changes in the case and not prints: two copies are stored once, and printing
// the same invoice again adds no entry because date and totals are already the same. The archive
// has no such comparison, so its single line is there twice after two runs.
TEST_F(InvoicePrint, TheStoreIsTrackedOnceAndAnUnchangedInvoiceChangesNothing) {
  addLines({line("Sarg", 10, " ")});
  printStored(2);
  EXPECT_EQ(column("tbest", "AUFTRNR").size(), 3u);
  rt::db::closeAll();
  printStored(1);
  EXPECT_EQ(column("tbest", "AUFTRNR").size(), 3u);
  EXPECT_EQ(archived().size(), 2u);
}

// An amount has eight places with two decimals: 99999.99 just fits, while 50000 + 50000 =
// 100000.00 needs nine and prints as asterisks. Ten times 0.10 does not add up to exactly 1 in
// binary, so the comparison with the stored total has to be made in cents.
TEST_F(InvoicePrint, SumsPrintInEightPlacesAndCompareInCents) {
  std::vector<tables::Record> tenths;
  for (int n = 1; n <= 10; ++n) tenths.push_back(line("Zehntel", 0.10, " ", rt::formatNumber(n, 2, 0).c_str()));
  struct Case {
    const char* name;
    std::vector<tables::Record> lines;
    std::string sum;
  };
  const std::vector<Case> cases = {
      {"too wide", {line("Halb", 50000, " ", " 1"), line("Halb", 50000, " ", " 2")}, "********"},
      {"ten tenths", tenths, "    1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printOnly(c.lines);
    const int count = static_cast<int>(c.lines.size());
    // The body starts at 17, lower by the lines short of four; then come the heading, the lines,
    // the rule and the sum. Two lines give 17 + 2 + 1 + 2 + 2 = 24, ten give 17 + 0 + 1 + 10 + 2 =
    // 30. The grand total stands eight rows further down.
    const int sumRow = 17 + std::max(0, 4 - count) + 1 + count + 2;
    EXPECT_EQ(textAt(sumRow, 60)->text, c.sum);
    EXPECT_EQ(textAt(sumRow + 8, 60)->text, c.sum);  // Gesamtsumme
  }
  // The stored 1.00 is what the tenths sum to: a second print writes nothing.
  const std::size_t tracked = column("tbest", "AUFTRNR").size();
  // A comparison of the raw sums would find 1.00 and the sum of the tenths different and would
  // track a change at every reprint.
  rt::db::closeAll();
  printStored();
  EXPECT_EQ(caseField("RECHBTR1EU"), "1.00");
  EXPECT_EQ(column("tbest", "AUFTRNR").size(), tracked);
}

// Takes the record by value and gives back the changed copy, so a line built in place can be given
// another key. The keys used here are "3" for 19 %, "2" for 7 %, and "1" or a blank for no VAT.
tables::Record keyed(tables::Record line, const char* vatKey) {
  for (auto& [field, value] : line)
    if (field == "MWST_SCHL") value = vatKey;
  return line;
}

// Below the total, the VAT it contains at each rate its lines bear, each rate
// from its gross total; disbursements passed through bear none.
TEST_F(InvoicePrint, TheVatContainedStandsBelowTheTotalAtEachRateItsLinesBear) {
  // At 19 % the gross is 1000 + 597.06 = 1597.06, which contains 1597.06 * 19 / 119 = 254.99. At 7
  // % it is 1214.56 * 7 / 107 = 79.46. The fee of 300 counts to the grand total but to neither
  // rate.
  const std::vector<tables::Record> bothRates = {line("Sarg Eiche", 1000, " ", " 1"), line("Blumen", 597.06, " ", " 2"),
                                                 keyed(line("Trauerdrucksachen", 1214.56, "2"), "2"),
                                                 keyed(line("Friedhofsgebühr"_cp850, 300, "A"), "1")};
  const struct Case {
    const char* name;
    std::vector<tables::Record> lines;
    std::vector<std::string> vat;
  } cases[] = {
      {"both rates",
       bothRates,
       {"43 10 Im Rechnungsbetrag ist die gesetzliche Mehrwertsteuer enthalten:", "44 36 19 % MwSt", "44 57 EUR",
        "44 60   254.99", "45 36  7 % MwSt", "45 57 EUR", "45 60    79.46"}},
      {"reduced rate only",
       {keyed(line("Trauerdrucksachen", 107, " "), "2")},
       {"35 10 Im Rechnungsbetrag ist die gesetzliche Mehrwertsteuer enthalten:", "36 36  7 % MwSt", "36 57 EUR",
        "36 60     7.00"}},
      {"none", {keyed(line("Friedhofsgebühr"_cp850, 300, " "), "1"), keyed(line("Gebühr"_cp850, 20, " "), " ")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printOnly(c.lines, "n");
    std::vector<std::string> page = grid();
    const auto total = std::find_if(page.begin(), page.end(), [](const std::string& text) {
      return text.find(" 36 Gesamtsumme") != std::string::npos;
    });
    ASSERT_NE(total, page.end());
    // The total takes three texts, caption, currency and amount, and the double rule is the
    // fourth; what follows is the VAT note. With no taxed line the range is empty, as even the
    // sentence is left out.
    EXPECT_EQ(std::vector<std::string>(total + 4, page.end()), c.vat);
  }
}

TEST_F(InvoicePrint, AOneOffInvoiceStatesItsVatAsTheInvoiceDoes) {
  openCase();
  // The lines carry case number 0, as they belong to no stored case, and are still taken because a
  // one-off print goes by article or text. 119 contains 19.00 at 19 %, and 10.70 contains 0.70 at
  // 7 %.
  printFromEditor({line("Sarg", 119, " ", " 1", 0), keyed(line("Karten", 10.70, "2", " 2", 0), "2")},
                  answering({nullptr, "n", "1"}), 1, true);
  std::vector<std::string> page = grid();
  ASSERT_GE(page.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(page.end() - 7, page.end()),
            (std::vector<std::string>{
                "39 10 Im Rechnungsbetrag ist die gesetzliche Mehrwertsteuer enthalten:", "40 36 19 % MwSt",
                "40 57 EUR", "40 60    19.00", "41 36  7 % MwSt", "41 57 EUR", "41 60     0.70"}));
}

TEST_F(InvoicePrint, WithoutADialogADateThatIsNoDateIsPrintedAsGivenButNotStored) {
  setFields("best", {{"RECH_DAT", rt::Date::fromYmd(2024, 1, 2)}});
  addLines({line("Sarg", 10, " ")});
  // The 31st of February cannot be read as a date, so the run holds none and only the totals go
  // into the case. The old date of January stays rather than being blanked.
  printStored(1, "N", "31.02.2024");
  EXPECT_EQ(at(12, 55), "  4711 / 31.02.2024");
  EXPECT_EQ(caseField("RECH_DAT"), "20240102");
  EXPECT_EQ(caseField("RECHBTR1EU"), "10.00");
}

TEST_F(InvoicePrint, OnTheLinePrinterTheCodesGoOutAndAGivenUpPrinterEndsTheRun) {
  rt::memvars().set("cLPT", "LPT1");
  addLines({line("Sarg", 10, " ")});
  printStored(2);
  const std::string bytes = recorder_->lineBytes();
  // The printer codes stand directly in front of the name in the byte stream. Each copy is a job
  // of its own and ends with one form feed, hence two for two copies.
  EXPECT_NE(bytes.find("\x1b(s0p10h12v0s3b4099TFrau Anna Meyer"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  EXPECT_TRUE(print::fontList().empty());

  rt::db::closeAll();
  setFields("best", {{"RECHBTR1EU", 5}, {"RECH_DAT", rt::Date()}});
  recorder_ = std::make_shared<RecordingPrinter>();
  const rt::printer::PrintersScope printers(recorder_);
  // The port is not ready, the operator types "A" at the question, and switching the printer on
  // gives false. The run then ends before the store, so neither the totals nor the archive change.
  recorder_->setPortReady(false);
  console_.hesitate().type("A");
  printStored(1);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());
  EXPECT_EQ(caseField("RECHBTR1EU"), "5.00");
  EXPECT_EQ(caseField("RECH_DAT"), "");
  EXPECT_EQ(archived().size(), 1u);  // from the first run only
}

// On the line printer an invoice breaks at the form's 66 rows as on the page
// printer: a longer one goes on under the head of its next sheet, and one
// that fills the form feeds no empty sheet after it.
TEST_F(InvoicePrint, OnTheLinePrinterAnInvoiceBreaksAtTheFormLength) {
  // Every sixth line goes to section II, of the others every ninth to III, and the rest to I. That
  // way each length has three sections with their headings and sums.
  const auto lines = [](int count) {
    std::vector<tables::Record> made;
    for (int n = 1; n <= count; ++n)
      made.push_back(line("Posten " + std::to_string(n), 10,
                          n % 6 == 0   ? "2"
                          : n % 9 == 0 ? "A"
                                       : " ",
                          rt::formatNumber(n, 2, 0).c_str()));
    return made;
  };
  // Rows count from 0, so a form of 66 ends at row 65. Fifteen lines put the last closing text
  // exactly there: the summary starts on 47, the VAT ends on 55 and the texts take 57 to 65.
  // Eighteen lines need three rows more and a second sheet. With twenty lines the four texts that
  // hold words take 62 to 65, and the blank ones after them begin no sheet.
  const struct Case {
    const char* name;
    int lines;
    int texts;  // the closing texts that hold words, the rest blank
    std::size_t sheets;
  } cases[] = {{"15 lines and the closing texts to the form's last row", 15, 9, 1},
               {"18 lines", 18, 9, 2},
               {"60 lines", 60, 9, 2},
               {"20 lines and blank closing texts past the form's end", 20, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    emptyTable("auftr");
    addLines(lines(c.lines));
    std::vector<std::pair<std::string, rt::Value>> texts;
    for (int n = 1; n <= 9; ++n)
      texts.emplace_back("RTEXT" + std::to_string(n), n <= c.texts ? "Schlusstext " + std::to_string(n) : "");
    setFields("vektexte", texts);
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    rt::memvars().set("cLPT", "LPT1");
    printStored(1);
    std::vector<std::vector<std::string>> sheets = lineSheets();
    // The output is split at the form feeds, so n sheets give n + 1 parts, the last of them empty.
    // Anything in it would be a sheet fed for nothing.
    ASSERT_EQ(sheets.size(), c.sheets + 1);
    EXPECT_EQ(sheets.back(), std::vector<std::string>{""}) << "nothing after the last form feed";
    sheets.pop_back();
    std::string text;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_LE(sheets[k].size(), 66u);
      ASSERT_GT(sheets[k].size(), 6u);
      if (k > 0) {
        EXPECT_TRUE(rt::trim(sheets[k][6]).starts_with("Seite " + std::to_string(k + 1))) << sheets[k][6];
        EXPECT_TRUE(std::any_of(sheets[k].begin() + 7, sheets[k].end(), [](const std::string& row) {
          return !rt::trim(row).empty();
        })) << "a sheet of nothing but its head";
      }
      for (const std::string& row : sheets[k]) text += rt::trimRight(row) + "\n";
    }
    // The blank and the line end after the number keep a shorter number from matching a longer
    // one, such as "Posten 1" in "Posten 18".
    EXPECT_NE(text.find("Posten " + std::to_string(c.lines) + " "), std::string::npos);
    EXPECT_NE(text.find("Schlusstext " + std::to_string(c.texts) + "\n"), std::string::npos);
  }
}

TEST_F(InvoicePrint, FromTheEditorEveryLineOfTheCaseCountsWhereverItStandsInTheScratchTable) {
  std::vector<std::string> asked;
  printFromEditor(
      {line("Sarg", 100, " ", " 1"),
       {},
       line("Kranz", 20, "0", " 2"),
       line("Alt", 5, "1", " 3"),
       line("Fremd", 7, " ", " 1", 4712),
       line("Friedhof", 50, "2"),
       line("Auslage", 9, "3")},
      [&asked](QWidget& window) {
        for (int n = 1; n <= 4; ++n)
          asked.push_back(find<QLineEdit>(window, ("field" + std::to_string(n)).c_str())->text().toStdString());
        rt::gui::testing::press(window, rt::gui::fKey(10));
      });
  EXPECT_EQ(asked, (std::vector<std::string>{"15.03.2024", "J", "2", "n"}));
  ASSERT_EQ(recorder_->documents().size(), 2u);
  EXPECT_EQ(at(19, 10), "Sarg");
  EXPECT_EQ(at(20, 10), "Kranz");
  EXPECT_EQ(at(21, 10), "Alt");
  EXPECT_EQ(at(23, 36), "Summe I");
  EXPECT_EQ(at(23, 60), "  125.00");
  EXPECT_EQ(at(26, 10), "Friedhof");
  // The case holds the totals of its stored lines, of which it has none: the
  // editor's go into it when the editor saves them.
  EXPECT_EQ(caseField("RECHBTR1EU"), "0.00");
  EXPECT_EQ(caseField("RECHBTR2EU"), "0.00");
  // Section I in the order of section code, kind and line, then section II.
  EXPECT_EQ(archived(),
            (std::vector<std::string>{"4711| | 1|Sarg", "4711|0| 2|Kranz", "4711|1| 3|Alt", "4711|2| 4|Friedhof"}));
  // The temporary index that orders the lines for the archive must be gone afterwards, or it would
  // change the order the editor sees in its table.
  EXPECT_EQ(rt::db::area(tables::kScratchLineArea).indexCount(), 0);
}

TEST_F(InvoicePrint, AnAnswerThatIsNoDateOrNoNumberIsSaidAndAskedAgainAsTyped) {
  std::vector<std::string> told;
  std::vector<std::string> shownAgain;
  const auto tellOff = [&told](QWidget& box) {
    told.push_back(InvoiceTest::told(box));
    InvoiceTest::choosing("ok")(box);
  };
  const auto keep = [&shownAgain](QWidget& window) {
    for (int n = 1; n <= 4; ++n)
      shownAgain.push_back(find<QLineEdit>(window, ("field" + std::to_string(n)).c_str())->text().toStdString());
  };
  // The letterhead file has to exist: once date and copies are accepted, a missing one would bring
  // up a message box for which the script has no answer.
  std::ofstream(root_.path() / "C/QIRA/KOPF.BMP") << "Bild";
  openCase();
  scratchLines({line("Sarg", 100, " ")});
  DialogScript script;
  script.then("fieldCorrection", answering({"31.02.2024", "n", "3", "KOPF"}))
      .then("messageBox", tellOff)
      .then("fieldCorrection",
            [&](QWidget& window) {
              keep(window);
              answering({"12.03.", nullptr, "x"})(window);
            })
      .then("messageBox", tellOff)
      .then("fieldCorrection", [&](QWidget& window) {
        keep(window);
        answering({nullptr, nullptr, "1"})(window);
      });
  Rechdruni("  4711", "HP", "15.03.2024", "J", 2, nullptr);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(told, (std::vector<std::string>{"\"31.02.2024\" ist kein gültiges Datum.",
                                            "\"x\" ist keine Anzahl von Drucken."}));
  // Four entries for each repeated form. The second form shows even the refused date, and the
  // third keeps "12.03." as typed, without its year, because the date is only written out in full
  // when the whole form is accepted.
  EXPECT_EQ(shownAgain, (std::vector<std::string>{"31.02.2024", "n", "3", "KOPF", "12.03.", "n", "x", "KOPF"}));
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(at(12, 55), "  4711 / 12.03.2024");
  EXPECT_EQ(caseField("RECH_DAT"), "20240312");
  // One line of 100 contains 100 * 19 / 119 = 15.97, and with the body starting at row 20 this
  // amount stands on 36 as the last text.
  EXPECT_EQ(grid().back(), "36 60    15.97");  // "n": no closing texts below the VAT
}

// Each copy is a job of its own, and each one's first page carries the letterhead.
TEST_F(InvoicePrint, ALetterheadAnswerCoversEveryCopysFirstPage) {
  std::ofstream(root_.path() / "C/QIRA/KOPF.BMP") << "Bild";
  std::vector<tables::Record> lines;
  // Sixty lines make each copy run over to a second page, which must come without the picture.
  // Switching the printer off takes the letterhead away, so it has to be set anew for each copy.
  for (int n = 1; n <= 60; ++n) lines.push_back(line("Posten", 1, " ", rt::formatNumber(n, 2, 0).c_str()));
  printFromEditor(lines, answering({nullptr, nullptr, "3", "KOPF"}), 3);
  ASSERT_EQ(recorder_->documents().size(), 3u);
  for (const auto& document : recorder_->documents()) {
    ASSERT_GE(document.pages.size(), 2u);
    ASSERT_EQ(document.pages[0].pictures.size(), 1u);
    EXPECT_EQ(document.pages[0].pictures[0].file.filename(), "KOPF.BMP");
    EXPECT_TRUE(document.pages[1].pictures.empty());
  }
  EXPECT_EQ(print::letterhead(), "n");
}

// The installation's letterhead is proposed; "n" prints none; a letterhead
// named that is not there is told before anything is printed, as the clerk
// typed it, and "Ja" prints without it, "Nein" nothing at all.
TEST_F(InvoicePrint, TheInstallationsLetterheadIsProposedAndAMissingOneIsToldBeforePrinting) {
  std::ofstream(root_.path() / "C/QIRA/BRIEFKOP.BMP") << "Bild";
  setFields("mwstdat", {{"DFILE3", "BRIEFKOP.BMP"}});
  // The proposal and "n" bring up no question. "j" and "Kopf2" name pictures that do not exist:
  // after "yes" the invoice is printed and stored without one, after "no" the case keeps its old
  // date.
  const struct {
    const char* typed;   // nullptr: the proposal as it stands
    const char* answer;  // to the question about a missing letterhead; nullptr: none asked
    const char* drawn;   // the picture on the first page; nullptr: none
    bool printed;
  } cases[] = {
      {nullptr, nullptr, "BRIEFKOP.BMP", true},
      {"n", nullptr, nullptr, true},
      {"j", "yes", nullptr, true},
      {"Kopf2", "no", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "proposal");
    rt::db::closeAll();
    setFields("best", {{"RECH_DAT", rt::Date::fromYmd(2024, 1, 2)}});
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    openCase();
    scratchLines({line("Sarg", 100, " ")});
    std::string proposed;
    std::vector<std::string> said;
    DialogScript script;
    script.then("fieldCorrection", [&](QWidget& window) {
      proposed = find<QLineEdit>(window, "field4")->text().toStdString();
      answering({nullptr, nullptr, "1", c.typed})(window);
    });
    if (c.answer) script.then("messageBox", InvoiceTest::choosing(c.answer, &said));
    Rechdruni("  4711", "HP", "15.03.2024", "J", 2, nullptr);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(proposed, "BRIEFKOP.BMP");
    if (c.answer) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find("Briefkopf \"" + std::string(c.typed) + "\" gibt es nicht"), std::string::npos) << said[0];
      EXPECT_NE(said[0].find("C:\\QIRA\\" + std::string(c.typed) + ".BMP"), std::string::npos) << said[0];
    }
    // "Nein" leaves the field correction as a cancel does, so the missing document and the
    // unchanged date go together.
    ASSERT_EQ(recorder_->documents().size(), c.printed ? 1u : 0u);
    EXPECT_EQ(caseField("RECH_DAT"), c.printed ? "20240315" : "20240102");
    if (!c.printed) continue;
    const auto& pictures = recorder_->documents()[0].pages.at(0).pictures;
    ASSERT_EQ(pictures.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(pictures[0].file.filename(), c.drawn);
    }
  }
  // The line printer prints no picture: a missing one is not asked about.
  rt::db::closeAll();
  setFields("best", {{"RECH_DAT", rt::Date::fromYmd(2024, 1, 2)}});
  // With the line printer selected the check for the file is passed over, and the script holds
  // only the field correction. The invoice is printed and its date stored although "j" names no
  // picture.
  print::setValue("cLPT", "LPT1");
  recorder_ = std::make_shared<RecordingPrinter>();
  const rt::printer::PrintersScope printers(recorder_);
  printFromEditor({line("Sarg", 100, " ")}, answering({nullptr, nullptr, "1", "j"}), 1);
  EXPECT_EQ(caseField("RECH_DAT"), "20240315");
  EXPECT_NE(recorder_->lineBytes().find("Sarg"), std::string::npos);
}

// A box of the print leaves the editor with the keyboard: Esc typed at once
// asks whether to store the changes, and nothing is printed.
TEST_F(InvoicePrint, AfterABoxOfThePrintTheEditorTakesTheKeysAtOnce) {
  // In both cases the last box is the editor's own question about storing, brought up by Esc; the
  // ones before it belong to the print. If the key did not reach the editor, that last step would
  // stay open.
  const struct {
    const char* name;
    Later boxes;
  } cases[] = {
      {"a letterhead that is not there",
       {{"fieldCorrection", answering({nullptr, nullptr, "1", "Kopf2"})},
        {"messageBox", choosing("no")},
        {"messageBox", choosing("no")}}},
      {"a date that is no date",
       {{"fieldCorrection", answering({"30.02.2026"})},
        {"messageBox", choosing("ok")},
        {"fieldCorrection", [](QWidget& window) { press(window, rt::gui::kEsc); }},
        {"messageBox", choosing("no")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openCase();
    EXPECT_TRUE(edit(
        [](invoices::EditorDialog& editor) {
          // Alt+D starts the print from the editor, and the call returns only after its boxes are
          // closed. The Esc that follows is sent to whatever holds the keyboard then, not to the
          // editor by name.
          press(editor, rt::gui::alt('D'));
          rt::gui::testing::pressAtKeyboard(rt::gui::kEsc);
        },
        c.boxes));
    EXPECT_TRUE(recorder_->documents().empty());
  }
}

// On the page that carries a letterhead the rows end above its foot; the next
// page, without one, goes down to the printable area's foot.
TEST_F(InvoicePrint, OnTheLetterheadsPageTheRowsEndAboveItsFoot) {
  std::ofstream(root_.path() / "C/QIRA/BRIEFKOP.BMP") << "Bild";
  std::vector<tables::Record> lines;
  // Ninety-nine lines are enough to fill the first page down to the letterhead's foot and the
  // second one beyond that height, so both limits can be measured.
  for (int n = 1; n <= 99; ++n) lines.push_back(line("Posten", 1, " ", rt::formatNumber(n, 2, 0).c_str()));
  printFromEditor(lines, answering({nullptr, nullptr, "1", "BRIEFKOP"}), 1);
  const auto& pages = recorder_->documents().at(0).pages;
  ASSERT_GE(pages.size(), 2u);
  ASSERT_EQ(pages[0].pictures.size(), 1u);
  // A4 with 5 mm margins: the foot begins 32 mm above the paper's edge, 27 mm above the printable area's.
  const double descent = 0.2 * 12 * 25.4 / 72 * 10;
  double lowestFirst = 1e9, lowestSecond = 1e9;
  for (const auto& text : pages[0].texts) lowestFirst = std::min(lowestFirst, text.at.y - descent);
  for (const auto& text : pages[1].texts) lowestSecond = std::min(lowestSecond, text.at.y - descent);
  // The foot's top is measured from the paper's upper edge, y from the printable area's lower one:
  // 2970 less the foot's top less the margin of 50 gives 270. The lowest text on the first page
  // must lie at or above it, but by less than 50, or 5 mm.
  EXPECT_GE(lowestFirst, 2970 - print::kLetterheadFootTop - 50);
  EXPECT_LT(lowestFirst, 2970 - print::kLetterheadFootTop - 50 + 50) << "the page is used down to the foot";
  EXPECT_LT(lowestSecond, 2970 - print::kLetterheadFootTop - 50);
  EXPECT_TRUE(pages[1].pictures.empty());
}

TEST_F(InvoicePrint, NoCopiesPrintNothingAndStoreNothingButTheLinesAreArchived) {
  setFields("best", {{"RECH_DAT", rt::Date::fromYmd(2024, 1, 2)}});
  // KOPF does not exist here, yet no question comes up: with no copies there is no page that could
  // lack it. The date and the totals are stored only for a print with at least one copy, the
  // archive is written either way.
  printFromEditor({line("Sarg", 100, " ")}, answering({nullptr, nullptr, "0", "KOPF"}));
  EXPECT_TRUE(recorder_->documents().empty());
  EXPECT_EQ(caseField("RECH_DAT"), "20240102");
  EXPECT_EQ(caseField("RECHBTR1EU"), "5.00");
  EXPECT_EQ(archived().size(), 1u);
  // The letterhead no copy took is not left over for the next print.
  EXPECT_EQ(print::letterhead(), "n");
}

TEST_F(InvoicePrint, AbbrechenInTheFieldCorrectionPrintsAndStoresNothing) {
  setFields("best", {{"RECH_DAT", rt::Date::fromYmd(2024, 1, 2)}});
  // The form can be left by Esc or by its button, for which 0 stands here. Both give back an empty
  // form, and the call ends before the lines are even collected.
  for (int key : {rt::gui::kEsc, 0}) {
    printFromEditor({line("Sarg", 100, " ")}, [key](QWidget& window) {
      if (key != 0) return rt::gui::testing::press(window, key);
      rt::gui::testing::click(*find<QWidget>(window, "cancel"));
    });
    EXPECT_TRUE(recorder_->documents().empty());
    EXPECT_EQ(caseField("RECH_DAT"), "20240102");
    EXPECT_TRUE(archived().empty());
  }
}

TEST_F(InvoicePrint, AOneOffInvoicePrintsItsTypedLinesUnderTheCaseAndKeepsNothing) {
  openCase();
  const std::vector<std::string> before = {caseField("RECHBTR1EU"), caseField("RECHBTR2EU"), caseField("RECHBETR1"),
                                           caseField("RECH_DAT")};
  tables::Record typed = line("", 30, " ", " 3", 0);
  typed.push_back({"ZUGR_Z_ST", "1500"});
  printFromEditor({line("Sarg", 100, " ", " 1", 0), line("Friedhof", 50, "2", " 2", 0), {}, typed},
                  answering({nullptr, nullptr, "1"}), 1, true);
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(at(7, 8), "Eva Schulz");
  EXPECT_EQ(at(20, 60), "  100.00");
  EXPECT_EQ(at(21, 60), "   30.00");
  EXPECT_EQ(at(23, 60), "  130.00");
  EXPECT_EQ(at(26, 10), "Friedhof");
  EXPECT_EQ((std::vector<std::string>{caseField("RECHBTR1EU"), caseField("RECHBTR2EU"), caseField("RECHBETR1"),
                                      caseField("RECH_DAT")}),
            before);
  // A one-off print returns before the store, so neither archive nor tracking gets an entry. The
  // case is only read for the address and the name.
  EXPECT_TRUE(archived().empty());
  EXPECT_TRUE(column("tbest", "AUFTRNR").empty());
  EXPECT_EQ(rt::db::area(tables::kScratchLineArea).recNo(), 1u);  // the editor stays on its line
}

// A contract's number stands in its table's index with leading zeros.
TEST_F(InvoicePrint, APreNeedContractPrintsUnderItsAddressAndItsTotalsAreTrackedAsTheContracts) {
  append("vbest",
         {{{"AUFTRNR", 4711}, {"ANREDE", "Herr"}, {"NAME", "Vogt"}, {"ANSP_NAME", "Lange"}, {"ANSP_VNAME", "Otto"}}});
  append("vauftr", {line("Vorsorge", 10, " ")});
  rt::memvars().set("schdat", "1111110");
  // The contract's tables take the place of the case's, so Rechdruni is called directly:
  // printStored would open the ordinary case first. The changes are then tracked in tvbest, and
  // tbest has to stay empty.
  tables::VDATEI();
  Rechdruni("  4711", "h", "15.03.2024", "N", 1);
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(at(7, 8), "Otto Lange");
  EXPECT_EQ(at(22, 10), "Vorsorge");
  EXPECT_EQ(caseField("RECHBTR1EU"), "10.00");
  EXPECT_EQ(caseField("RECH_DAT"), "20240315");
  EXPECT_EQ(column("tvbest", "AUFTRNR").size(), 3u);
  EXPECT_TRUE(column("tbest", "AUFTRNR").empty());
}

// A printer that fails is offered again; given up, the invoice is neither
// printed nor stored, and the output is back on the screen.
TEST_F(InvoicePrint, APrinterThatFailsIsOfferedAgainAndLeavesTheOutputOnTheScreen) {
  addLines({line("Sarg", 10, " ")});
  setFields("best", {{"RECH_DAT", rt::Date::fromYmd(2024, 1, 2)}});
  recorder_->setPageFails(true);
  std::string asked;
  // The screen is read while the question stands on it, as it is gone once "N" has been typed.
  console_.look([&] {
    for (int row = 0; row < 25; ++row) asked += screenLine(row) + "\n";
  });
  console_.hesitate().type("N");
  printStored();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(asked.find("Nochmal drucken?"), std::string::npos) << asked;
  EXPECT_EQ(caseField("RECH_DAT"), "20240102");
  EXPECT_TRUE(archived().empty());
  // After the failure the print state must be switched off as well; otherwise the text written
  // next would go to the printer instead of row 3 of the screen.
  EXPECT_FALSE(print::printing());
  print::Sage(3, 0, "Bildschirm");
  EXPECT_EQ(screenLine(3), "Bildschirm");
}

}  // namespace
}  // namespace invoiceprint
