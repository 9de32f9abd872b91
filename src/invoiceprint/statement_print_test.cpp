/*
 * Runs Rechdr2uni, which prints a case's statement, against test tables, text files and a
 * recording printer, then reads back what was placed on the pages, written to files and stored in
 * the case. The fixture fills the base records; a test adds lines and payments, opens the case,
 * queues answers for the dialogs in the order they will open, and makes the call. Rounds that need
 * a clean start close the tables before changing them and put a new recorder_ in force through a
 * PrintersScope, so that document 0 is their own. Expected rows shift with the number of lines and
 * payments above them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "invoiceprint/internal/cheque.h"
#include "invoiceprint/invoiceprint.h"
#include "invoiceprint/invoiceprint_testing.h"
#include "invoices/editor_dialog.h"
#include "print/print_values.h"
#include "print/registration.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/multi_line_field.h"
#include "rt/os/paths.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace invoiceprint {
namespace {

using namespace rt::literals;
using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::printer::RecordingPrinter;

tables::Record statementLine(const char* first, const char* second, double eur, const char* kennz = " ",
                             const char* zeile = " 1", int number = 4711) {
  return {{"AUFTRNR", number}, {"BEZEICHF1", first}, {"BEZEICHF2", second}, {"BETRAGEU", eur},
          {"RN", "3"},         {"KENNZ", kennz},     {"ZEILE", zeile}};
}

// Sections I, II and III of case 4711: 1020.00, 50.00 and 102.26.
std::vector<tables::Record> invoiceLines() {
  // RN selects the section: blank goes into total I, "2" into II and "A" into III. None of these
  // lines is listed by itself on the statement; they appear as the sums in rows 20 to 22.
  const auto line = [](const char* article, const char* text, double eur, const char* rn, const char* kennz) {
    return tables::Record{{"AUFTRNR", 4711}, {"ZUGR_Z_ST", article}, {"BEZEICH", text}, {"BETRAGEU", eur},
                          {"RN", rn},        {"KENNZ", kennz},       {"ZEILE", " 1"},   {"MWST_SCHL", "3"}};
  };
  // Together 1172.26, the total of costs that tests without disbursements expect.
  return {line("1000", "Sarg", 1020, " ", "1"), line("2900", "Friedhof", 50, "2", "2"),
          line("2850", "Grab", 102.26, "A", "2")};
}

// The payer's name is printed with the amount. Of the codes used here, AUFT1 also prints the day
// of payment, while HAN01 and AUFT2 leave it out.
tables::Record payment(const char* bb, const char* code, const char* payer, double eur,
                       rt::Date paid = rt::Date::fromYmd(2024, 3, 1)) {
  return {{"AUFTRNR", 4711}, {"BB", bb}, {"VERSKZ", code}, {"NAME1", payer}, {"BEZ_BETREU", eur}, {"BEZ_AM", paid}};
}

// Adds the two ways of calling the statement, with and without dialogs, and the readers for what
// they leave behind. The tests share the case 4711 of the base records, so a change made with
// setFields lasts for the later rounds of the same test.
class StatementPrint : public testing::PrintRunTest {
 protected:
  // KONTO "1" is the firm's own account. A call without dialogs takes the account from here, so
  // tests about the partner's account set it to "2" first.
  StatementPrint() {
    setFields("best", {{"ANSP_ANR", "Frau"},
                       {"ANSP_STR", "Lindenweg 3"},
                       {"ANSP_ORT", "37412 Quellbrunn"},
                       {"ANREDE", "Frau"},
                       {"KONTO", "1"}});
    // RETXT1 becomes the heading of section I, printed behind "Rechnung-". GUTXT1 is the first
    // text under a credit, the counterpart of the request for payment under a remaining amount.
    setFields("vektexte", {{"RETXT1", "Fa. Vorlandtke - Leistung I"},
                           {"GUTXT1", "Das Guthaben überweisen wir Ihnen."_cp850},
                           {"GUTXT2", "Mit Dank"}});
  }

  // The order control's call without a dialog: the case's order lines, the account of the case.
  void printWithout(double copies = 1, const char* date = "15.03.2024") {
    // The case's tables have to be open before the call, which is given nothing but the case
    // number, right-aligned to six characters.
    openCase();
    Rechdr2uni("  4711", "K", date, copies);
  }

  // The editors' call: the account question answered with `accounts` in
  // turn, the options with `entries` (entry number from 1 and its text).
  void printAsked(std::vector<const char*> accounts, std::vector<std::pair<int, const char*>> entries,
                  const char* edrucker = "K",
                  const std::vector<std::pair<std::string, DialogScript::Step>>& later = {}) {
    // The whole script is queued before Rechdr2uni runs, because the call does not return until
    // its dialogs have been answered.
    openCase();
    DialogScript script;
    for (const char* account : accounts)
      script.then("modalDialog", [account](QWidget& window) {
        // Goes in as typed text, so that entries such as "x" or "12" can be tried as well.
        find<QLineEdit>(window, "entry")->setText(QString::fromLatin1(account));
        rt::gui::testing::click(*find<QPushButton>(window, "ok"));
      });
    // `entries` is captured by value and shownOptions_ through `this`. The fields are read before
    // anything is typed, so shownOptions_ holds the presets and not the test's answers.
    script.then("valueForm", [this, entries](QWidget& window) {
      shownOptions_.clear();
      // The form leaves out the fields that do not apply, so the numbers have gaps. Field 1 holds
      // the statement's copies, 4 the cover letters, 5 the picture pages, 7 the envelope, 8 the
      // statement date, and 9 and 10 the due dates.
      for (int n = 1; n <= 10; ++n)
        if (auto* field = find<QLineEdit>(window, ("field" + std::to_string(n)).c_str()))
          shownOptions_.push_back(std::to_string(n) + "=" + field->text().toStdString());
      // The field is used without a check for null: an entry must name one that the form offers
      // for the chosen account, and 4 and 5 are not offered for account 1.
      for (const auto& [number, text] : entries)
        find<QLineEdit>(window, ("field" + std::to_string(number)).c_str())->setText(QString::fromUtf8(text));
      rt::gui::testing::click(*find<QPushButton>(window, "ok"));
      rt::gui::testing::press(window, rt::gui::kEsc);
    });
    // Windows that open after the options, such as the one of the cover letter, are answered last.
    for (const auto& [name, step] : later) script.then(name, step);
    // The fifth argument is what turns the questions on; the call with four arguments goes
    // straight to printing.
    Rechdr2uni("  4711", edrucker, "15.03.2024", 1, nullptr);
    // An answer left over means that an expected dialog never opened.
    EXPECT_TRUE(script.done());
  }

  // The fields the options showed, "number=text".
  std::vector<std::string> shownOptions_;

  // The row of a text at a column on the first page, 0 when it is not there.
  int rowOf(int column, const std::string& text, std::size_t document = 0, std::size_t page = 0) const {
    // Compares the whole text of a cell, not a part of it, and stops at the first match from the
    // top. "Gesamtkosten:" can stand twice in column 41, so a search for it would give the upper
    // one.
    for (int row = 0; row < 80; ++row)
      if (at(row, column, document, page) == text) return row;
    return 0;
  }

  // Pairs the two columns by record number, one string for an appointment, with the date in its
  // stored form: "20240324 Heute erinnern: ...". The order is that of the records in the table.
  std::vector<std::string> appointments() {
    std::vector<std::string> rows;
    const std::vector<std::string> dates = column("term", "DATUM");
    const std::vector<std::string> texts = column("term", "TX");
    for (std::size_t n = 0; n < texts.size(); ++n) rows.push_back(dates[n] + " " + texts[n]);
    return rows;
  }
};

// Fixes the whole layout of page one, which the other tests sample in single cells. The sums can
// be followed by hand: 1020.00 + 50.00 + 102.26 + 500.00 = 1672.26 in costs, 300 + 200 + 100 =
// 600.00 received, and 1072.26 remaining.
TEST_F(StatementPrint, APageOfInvoiceTotalsLinesPaymentsAndTheRemainingAmountWithThePaymentTexts) {
  addLines(invoiceLines());
  // The second record has no amount and a blank RN: it belongs to section I, leaves its total at
  // 1020.00 and gets no row of its own.
  addLines({statementLine("Grabstein", "Steinmetz", 500), {{"AUFTRNR", 4711}, {"BEZEICH", "Sarg"}, {"RN", " "}}});
  // The third payment is of 0 and must leave no row, so the fourth one moves up to row 34.
  append("vv", {payment("1", "AUFT1", "Meyer, Anna", 300), payment("2", "HAN01", "Hansa", 200),
                payment("3", "HAN02", "Ohne", 0), payment("4", "AUFT2", "Erbe", 100)});
  printWithout();
  ASSERT_EQ(recorder_->documents().size(), 1u);
  // Row, column and text of each placed piece. Amounts at column 67 are eight wide and those at
  // column 66 nine wide, so both end in column 74. "Grabstein" is filled up with 25 blanks to 34
  // characters, which keeps the second texts in one column.
  const std::vector<std::string> expected = {
      "7 5 Frau",
      "8 5 Eva Schulz",
      "9 5 Lindenweg 3",
      "11 5 37412 Quellbrunn",
      "12 45 Auftrag :   4711",
      "14 5 Bestattung: Frau Anna Meyer",
      "17 5                     A U F S T E L L U N G",
      "17 61 vom 15.03.2024",
      "20 5 Rechnung-Fa. Vorlandtke - Leistung I",
      "20 62 EUR",
      "20 67  1020.00",
      "21 5 Rechnung-Fa. Vorlandtke - Leistung II, Sonstiges",
      "21 62 EUR",
      "21 67    50.00",
      "22 5 Rechnung-Fa. Vorlandtke - Leistung III, Vorfinanzierung",
      "22 62 EUR",
      "22 67   102.26",
      "24 5 In Ihrem Namen und für Ihre Rechnung verauslagt:",
      "26 5 Rechnung-Grabstein" + std::string(25, ' ') + "-Steinmetz",
      "26 64 EUR",
      "26 67   500.00",
      "27 67 --------",
      "28 41 Gesamtkosten:",
      "28 62 EUR",
      "28 67  1672.26",
      "29 67 ========",
      "30 5 Erhaltene Beträge von:",
      "32 5 Meyer, Anna",
      "32 45 am 01.03.2024",
      "32 62 EUR",
      "32 66    300.00",
      "33 5 Hansa",
      "33 62 EUR",
      "33 66    200.00",
      "34 5 Erbe",
      "34 62 EUR",
      "34 66    100.00",
      "35 67 --------",
      "36 41 Erhaltener Betrag:",
      "36 62 EUR",
      "36 66    600.00",
      "37 67 ========",
      "40 41 Gesamtkosten:",
      "40 62 EUR",
      "40 66   1672.26",
      "41 41 - Erhaltener Betrag:",
      "41 62 EUR",
      "41 66    600.00",
      "42 67 --------",
      "43 41 Restbetrag:",
      "43 62 EUR",
      "43 66   1072.26",
      "44 67 ========",
      "46 5 Wir bitten Sie hiermit um Überweisung des Restbetrages innerhalb",
      "47 5 der nächsten vierzehn Tage auf unser unten angegebenes Konto",
      "48 5 unter Angabe der o.a. Auftragsnummer.",
      "50 5 Nach Zahlungseingang werden wir Ihnen die Originalbelege zusenden.",
      "52 5 Wir danken Ihnen für das uns entgegengebrachte Vertrauen.",
      "54 5 Mit freundlichen Grüßen",
  };
  EXPECT_EQ(grid(), expected);
  // The grid holds no fonts, so the bold heading, the larger title and the plain result label are
  // looked up one by one.
  EXPECT_EQ(textAt(14, 5)->font, "12.COURIER NEW Fett");
  EXPECT_EQ(textAt(17, 5)->font, "14.COURIER NEW Fett");
  EXPECT_EQ(textAt(43, 41)->font, "12.COURIER NEW");
  EXPECT_EQ(textAt(30, 5)->font, "12.COURIER NEW Fett");
}

// 0.10 + 0.20 + ... + 0.80, which as plain binary fractions falls short of 3.60.
std::vector<tables::Record> eighths() {
  std::vector<tables::Record> lines;
  // ZEILE is written two wide, from " 1" to " 8", as the other lines have it.
  for (int n = 1; n <= 8; ++n)
    lines.push_back(statementLine("a", "", n / 10.0, " ", rt::formatNumber(n, 2, 0).c_str()));
  return lines;
}

// However the invoice editor left the case's lines, saved or dropped, printed
// or not, the statement bills the sums of the lines as stored, and the case
// holds the same totals, whatever it held before.
TEST_F(StatementPrint, ItBillsTheStoredLinesHoweverTheInvoiceEditorLeftThem) {
  // The editor changes the first line from 1020 to 999, so `billed` shows which value was stored:
  // 999 + 50 + 102.26 = 1151.26 when saved, and 1020 + 50 + 102.26 = 1172.26 when dropped.
  const struct Case {
    const char* name;
    bool printed;
    bool saved;
    std::vector<std::string> billed;  // sections I, II, III and the total of costs
  } cases[] = {
      {"saved without a print", false, true, {"  999.00", "   50.00", "  102.26", " 1151.26"}},
      {"printed, then dropped", true, false, {" 1020.00", "   50.00", "  102.26", " 1172.26"}},
      {"printed, then saved", true, true, {"  999.00", "   50.00", "  102.26", " 1151.26"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables must not be open while they are emptied and refilled. Without the emptying, the
    // lines of the round before would be billed a second time.
    rt::db::closeAll();
    emptyTable("auftr");
    addLines(invoiceLines());
    // What an earlier print left, and the DM of total I where total III belongs.
    setFields("best", {{"RECHBTR1EU", 8392.50}, {"RECHBTR2EU", 2830}, {"RECHBETR1", 1994.95}, {"RECHBETR2", 0}});
    openCase();
    // Answers are used in the order of the windows: the print comes first with its field
    // correction, the question about unsaved changes only on leaving.
    Later answers;
    if (c.printed) answers.push_back({"fieldCorrection", pressing(rt::gui::fKey(10))});
    if (!c.saved) answers.push_back({"messageBox", choosing("no")});
    EXPECT_TRUE(edit(
        [&c](invoices::EditorDialog& editor) {
          // Replaces the amount of the line the editor opens on, the 1020.00 of section I. The
          // other two sections keep their values in all three rounds.
          retype(editor, "betrageu", "999");
          press(editor, rt::gui::fKey(7));
          if (c.printed) click(editor, "print");
          press(editor, c.saved ? rt::gui::fKey(10) : rt::gui::kEsc);
        },
        answers));
    rt::db::closeAll();
    // The editor may have printed a document of its own. A new recorder makes the statement
    // document 0, which is where at() looks unless told otherwise.
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    printWithout();
    // There are no disbursements here, so the rule moves up to row 26 and the total of costs
    // stands in row 27 instead of 28.
    EXPECT_EQ((std::vector<std::string>{at(20, 67), at(21, 67), at(22, 67), at(27, 67)}), c.billed);
    const auto stored = [](const std::string& billed) { return rt::trim(billed); };
    EXPECT_EQ((std::vector<std::string>{caseField("RECHBTR1EU"), caseField("RECHBTR2EU"), caseField("RECHBETR1"),
                                        caseField("RECHBETR2")}),
              (std::vector<std::string>{stored(c.billed[0]), stored(c.billed[1]), stored(c.billed[2]), "0.00"}));
  }
}

// A short name of 20 characters: the rows stand whole, set narrower into the
// columns before the currency.
TEST_F(StatementPrint, AFirmsLongNameIsSetNarrowerToStandWholeBeforeTheCurrency) {
  // Kurzname is the name that goes into the headings of sections II and III, while Name is the
  // full one.
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile,
                                     "Name=Bestattungshaus Müller-Lüdenscheidt\nStraße=Weg 1\n"
                                     "PLZ=29221\nOrt=Celle\nKurzname=Müller-Lüdenscheidt\n"));
  printWithout();
  const std::string_view rows[] = {"Rechnung-Fa. Müller-Lüdenscheidt - Leistung II, Sonstiges"_cp850,
                                   "Rechnung-Fa. Müller-Lüdenscheidt - Leistung III, Vorfinanzierung"_cp850};
  for (int row : {21, 22}) {
    const RecordingPrinter::Text* text = textAt(row, 5);
    // textAt gives null for an empty cell, and the lines below read through the pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, rows[row - 21]);
    // 30 a column: the text ends before column 61, the blank before the currency.
    EXPECT_LE(5 * 30 + text->pitch * static_cast<double>(text->text.size()), 61 * 30 + 0.5) << row;
    // The narrowing must not move what follows: the currency stays in its column.
    EXPECT_EQ(at(row, 62), "EUR");
  }
}

// The case's cheque pays the credit the statement names.
TEST_F(StatementPrint, TheBalanceIsTakenInCentsAndTheChequeNamesIt) {
  // `label` is empty when costs and payments are equal, because the result then has an amount but
  // no name. `amount` has no sign; the label alone tells a credit from a debt.
  struct Case {
    const char* name;
    std::vector<tables::Record> lines;
    std::vector<tables::Record> paid;
    const char* label;  // the bold label of the block's result
    const char* amount;
    std::string next;  // three rows below it
  };
  // The first two cases are decided by rounding. As binary fractions 0.10 + 0.20 comes out
  // slightly above 0.30, and the eight lines slightly below 3.60, so a plain comparison would
  // report a debt in the one and a credit in the other, both of 0.00.
  const std::vector<Case> cases = {
      {"equal",
       {statementLine("a", "", 0.10, " ", " 1"), statementLine("b", "", 0.20, " ", " 2")},
       {payment("1", "HAN01", "Hansa", 0.30)},
       "",
       "     0.00",
       std::string("Wir danken Ihnen für das uns entgegengebrachte Vertrauen."_cp850)},
      {"many cents against their exact sum",
       eighths(),
       {payment("1", "HAN01", "Hansa", 3.60)},
       "",
       "     0.00",
       std::string("Wir danken Ihnen für das uns entgegengebrachte Vertrauen."_cp850)},
      {"a cent owed",
       {statementLine("a", "", 100)},
       {payment("1", "HAN01", "Hansa", 99.99)},
       "Restbetrag:",
       "     0.01",
       std::string("Wir bitten Sie hiermit um Überweisung des Restbetrages innerhalb"_cp850)},
      {"a cent to credit",
       {statementLine("a", "", 100)},
       {payment("1", "HAN01", "Hansa", 100.01)},
       "Guthaben:",
       "     0.01",
       std::string("Das Guthaben überweisen wir Ihnen."_cp850)},
      {"sections I to III and a statement line to credit",
       [] {
         // Built in a function called on the spot, since invoiceLines() has to be extended inside
         // the initializer. The costs are 1172.26 + 500.00 = 1672.26, and 1744.43 paid leaves a
         // credit of 72.17.
         std::vector<tables::Record> lines = invoiceLines();
         lines.push_back(statementLine("Grabstein", "Steinmetz", 500));
         return lines;
       }(),
       {payment("1", "HAN01", "Hansa", 1744.43)},
       "Guthaben:",
       "    72.17",
       std::string("Das Guthaben überweisen wir Ihnen."_cp850)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines and payments of the round before would go into the balance, so both tables are emptied
    // while they are closed.
    rt::db::closeAll();
    emptyTable("auftr");
    emptyTable("vv");
    addLines(c.lines);
    append("vv", c.paid);
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    printWithout();
    int result = 0;
    // The smaller side is the one deducted, so the line starting with "- " names the costs for a
    // credit and the payments for a debt. The result stands two rows below it, under the rule. The
    // search is needed because the number of lines and payments moves the block.
    for (int row = 30; row < 60 && !result; ++row)
      if (at(row, 41) == "- Gesamtkosten:" || at(row, 41) == "- Erhaltener Betrag:") result = row + 2;
    // Stays 0 when neither label was found; the checks below would then read rows that have
    // nothing to do with the result.
    ASSERT_NE(result, 0);
    EXPECT_EQ(at(result, 41), c.label);
    EXPECT_EQ(textAt(result, 66)->text, c.amount);
    EXPECT_EQ(at(result + 3, 5), c.next);
    openCase();
    // RECHNEN gives the amount the cheque pays, which is a credit and never a debt: with 0.01 left
    // to pay it is 0.00, with 0.01 paid too much it is 0.01.
    EXPECT_EQ(rt::formatNumber(RECHNEN("  4711").xbetrag, 9, 2),
              std::string_view(c.label) == "Restbetrag:" ? "     0.00" : c.amount);
  }
}

// Payments whose amounts are all 0 count as no payments: heading, list and their sum fall away
// together, and the balance follows directly on the total of costs.
TEST_F(StatementPrint, PaymentsOfNothingAreNotListedAndNoneLeaveOutTheHeading) {
  addLines(invoiceLines());
  append("vv", {payment("1", "HAN01", "Hansa", 0), payment("2", "AUFT1", "Meyer", 0)});
  printWithout();
  // Looks through the whole grid and not one row, because a heading printed by mistake could stand
  // anywhere.
  for (const std::string& placed : grid()) {
    EXPECT_EQ(placed.find("Erhaltene Betr"), std::string::npos) << placed;
    EXPECT_EQ(placed.find("Hansa"), std::string::npos) << placed;
  }
  EXPECT_EQ(at(26, 67), "--------");  // no statement lines: the rule right under the heading
  EXPECT_EQ(at(27, 41), "Gesamtkosten:");
  // Row 27 closes the costs and row 29 opens the balance. With payments listed, this second label
  // stands much lower, in row 40 of the full page.
  EXPECT_EQ(at(29, 41), "Gesamtkosten:");
  EXPECT_EQ(at(30, 41), "- Erhaltener Betrag:");
  // The deduction is printed even when it is nothing, so the balance keeps its shape.
  EXPECT_EQ(at(30, 66), "     0.00");
  EXPECT_EQ(at(32, 41), "Restbetrag:");
}

TEST_F(StatementPrint, PaymentTextsNamingSectionThreeCarryTheDueDates) {
  // The text names section III, and that is what brings the due dates onto the statement; without
  // it the payment texts stand alone.
  setFields("vektexte", {{"ZATXT3", "Leistung III ist sofort fällig."_cp850}});
  addLines(invoiceLines());
  // From 01.03.2024 the two dates follow as 14 days later, 15.03.2024, and 8 days later,
  // 09.03.2024.
  printWithout(1, "01.03.2024");
  // Below the label come the double rule and a blank row, so the first text stands three rows
  // down. The other tests find their texts in the same way.
  const int first = rowOf(41, "Restbetrag:") + 3;
  EXPECT_EQ(at(first, 5), "Wir bitten Sie hiermit um Überweisung des Restbetrages innerhalb 15.03.2024"_cp850);
  EXPECT_EQ(at(first + 1, 5), "der nächsten vierzehn Tage auf unser unten angegebenes Konto"_cp850);
  EXPECT_EQ(at(first + 2, 5), "Leistung III ist sofort fällig."_cp850);
  // The later date is joined to the end of the first text line, but the earlier one takes a row of
  // its own under the sentence on section III and pushes the following text down by one.
  EXPECT_EQ(at(first + 3, 5), "09.03.2024");
  EXPECT_EQ(at(first + 4, 5), "Mit Dank");
}

TEST_F(StatementPrint, ThePartnerFirmsTextPageFollowsTheRemainingAmount) {
  // Account "2" replaces the firm's payment texts by a file: DFILE1 when there is a total III,
  // DFILE2 when there is none.
  setFields("best", {{"KONTO", "2"}});
  setFields("mwstdat", {{"DFILE1", "partner.txt"}, {"DFILE2", "ohne3.txt"}});
  // 90 characters, too long for one row. The 72 x's with " Ende" would make 77, so the row breaks
  // at the blank in front of "Ende".
  const std::string longLine = std::string(72, 'x') + " Ende dieser Zeile";
  root_.write(
      "C/QIRA/partner.txt",
      "  Zahlung an Omvira\r\n>Wichtig\r\nAuftragsnummer bitte angeben, Auftragsnummer\r\n" + longLine + "\r\n");
  root_.write("C/QIRA/ohne3.txt", "Ohne Vorfinanzierung\r\n");
  addLines(invoiceLines());
  printWithout();
  const int first = rowOf(41, "Restbetrag:") + 3;
  // Leading blanks of a file line are dropped. The payment texts from the table keep theirs, as
  // the indented account lines in the test of the partner's text show.
  EXPECT_EQ(at(first, 5), "Zahlung an Omvira");
  EXPECT_EQ(textAt(first, 5)->font, "12.COURIER NEW");
  // The ">" at the start of a line makes the line bold and is not printed itself.
  EXPECT_EQ(at(first + 1, 5), "Wichtig");
  EXPECT_EQ(textAt(first + 1, 5)->font, "12.COURIER NEW Fett");
  // The case number, six wide behind a blank, goes in after the first "Auftragsnummer"; a second
  // one in the same line stays as it is.
  EXPECT_EQ(at(first + 2, 5), "Auftragsnummer   4711 bitte angeben, Auftragsnummer");
  EXPECT_EQ(at(first + 3, 5), std::string(72, 'x'));
  EXPECT_EQ(at(first + 4, 5), "Ende dieser Zeile");
  // After the five rows of the file comes one blank row, then the closing words that the firm's
  // own account has too.
  EXPECT_EQ(at(first + 6, 5), "Wir danken Ihnen für das uns entgegengebrachte Vertrauen."_cp850);

  // Without a section III total the other file.
  rt::db::closeAll();
  emptyTable("auftr");
  // Leaves out the line with RN "A", so total III is nothing and the choice falls on DFILE2.
  addLines({invoiceLines().at(0), invoiceLines().at(1)});
  recorder_ = std::make_shared<RecordingPrinter>();
  const rt::printer::PrintersScope printers(recorder_);
  printWithout();
  EXPECT_EQ(at(rowOf(41, "Restbetrag:") + 3, 5), "Ohne Vorfinanzierung");
}

// The case number makes its line longer than the page: what it pushes over
// goes on with the next line of its paragraph, never alone on a line; a
// paragraph's end, a bold line and an indented line stay where they are.
TEST_F(StatementPrint, TheTextPageSetsAParagraphAroundTheCaseNumber) {
  // Needed for the text file to be read at all; with the "1" of the fixture the firm's own payment
  // texts would print.
  setFields("best", {{"KONTO", "2"}});
  setFields("mwstdat", {{"DFILE1", "partner.txt"}});
  // Text files are read in the Windows code page, while the program's own strings are in code page
  // 850, so the umlauts are converted before writing.
  root_.write("C/QIRA/partner.txt",
              rt::cp850ToWindows("Bitte überweisen Sie den Restbetrag unter Angabe der Auftragsnummer auf das\r\n"
                                 "Konto der Vorsorge-Treuhand e.V. bei der Volksbank Garmisch-Partenkirchen eG,\r\n"
                                 "innerhalb von 14 Tagen.\r\n"
                                 "   IBAN DE30 7039 0000 0000 1122 33\r\n"
                                 "\r\n"
                                 ">Vielen Dank!\r\n"_cp850));
  addLines(invoiceLines());
  printWithout();
  const int first = rowOf(41, "Restbetrag:") + 3;
  // The first line is 67 characters up to "Auftragsnummer" and 74 with the number, which still
  // fits; " auf" would make it 78. The rest moves into the second row, which in turn passes
  // "Garmisch-Partenkirchen" on to the third. The indented line and the bold one begin new rows.
  const std::vector<std::string> expected = {
      "Bitte überweisen Sie den Restbetrag unter Angabe der Auftragsnummer   4711",
      "auf das Konto der Vorsorge-Treuhand e.V. bei der Volksbank",
      "Garmisch-Partenkirchen eG, innerhalb von 14 Tagen.",
      "IBAN DE30 7039 0000 0000 1122 33",
      "",
      "Vielen Dank!"};
  for (std::size_t n = 0; n < expected.size(); ++n)
    EXPECT_EQ(rt::cp850ToUtf8(rt::trimRight(at(first + static_cast<int>(n), 5))), expected[n]) << n;
}

// The text page is not split: when the balance ends too low, it moves to the next page as a whole
// and page one closes with the mark of the page to come.
TEST_F(StatementPrint, ALowRemainingAmountPutsTheTextPageOnPageTwo) {
  setFields("best", {{"KONTO", "2"}});
  setFields("mwstdat", {{"DFILE1", "partner.txt"}});
  root_.write("C/QIRA/partner.txt", "Zahlung an Omvira\r\n");
  std::vector<tables::Record> lines;
  // 16 rows from 26 to 41, then the rule in 42, the total in 43 and the double rule in 44. One
  // line more or less would shift the balance and with it the decision about the new page.
  for (int n = 1; n <= 16; ++n) lines.push_back(statementLine("Posten", "", 1, " ", rt::formatNumber(n, 2, 0).c_str()));
  addLines(invoiceLines());
  addLines(lines);
  printWithout();
  // 16 lines: the remaining amount ends at row 49 and leaves the row at 51.
  EXPECT_EQ(rowOf(67, "========"), 44);
  EXPECT_EQ(at(52, 55), "-2-");
  ASSERT_EQ(recorder_->documents().at(0).pages.size(), 2u);
  // The second page has a short head with page, case, date and name; its text starts in row 20,
  // where the section totals stand on page one.
  EXPECT_EQ(at(12, 5, 0, 1), "Seite 2");
  EXPECT_EQ(at(12, 45, 0, 1), "Auftrag :   4711 / 15.03.2024");
  EXPECT_EQ(at(14, 5, 0, 1), "Bestattung: Frau Anna Meyer");
  EXPECT_EQ(at(20, 5, 0, 1), "Zahlung an Omvira");
}

// A new installation names no text page: the partner's payment text from
// the standard texts asks to pay the partner's account, on a letterhead
// without the foot that names the firm's own; the head names the firm's tax
// number instead. On the firm's own account the letterhead stays whole.
TEST_F(StatementPrint, OnThePartnersAccountThePartnersTextAndNoneOfTheFirmsAccount) {
  // The tax number is given so that the head has something to print when the foot is cut off.
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile,
                                     "Name=Pietät Sander\nStraße=Markt 1\nPLZ=97070\nOrt=Würzburg\n"
                                     "Steuernummer=257/123/45678\nPartner-Kontoinhaber=Franken-Treuhand GmbH\n"));
  // ZBTXT5 has a label without a value. Such a line is left out, so the BIC moves up directly
  // under the IBAN.
  setFields("vektexte", {{"ZATXT1", "Bitte auf unser Konto"},
                         {"ZBTXT1", "Bitte überweisen Sie den obigen Betrag innerhalb von 21 Tagen mit"_cp850},
                         {"ZBTXT2", "schuldbefreiender Wirkung auf das Konto:"},
                         {"ZBTXT3", "   Kontoinhaber:   Franken-Treuhand GmbH"},
                         {"ZBTXT4", "   IBAN:           DE15 7606 9559 0000 0123 45"},
                         {"ZBTXT5", "   Bank:           "},
                         {"ZBTXT6", "   BIC:            GENODEF1NEA"}});
  root_.write("C/QIRA/BRIEFKOP.BMP", "Bild");
  addLines(invoiceLines());
  // An empty DFILE1 and one naming a file that does not exist lead to the same texts from the
  // table. The last case is the check in the other direction: account 1 takes ZATXT1 and keeps the
  // whole letterhead.
  const struct {
    const char* account;
    const char* dfile1;
    std::vector<std::string> texts;
    bool footShown;
  } cases[] = {
      {"2",
       "",
       {"Bitte überweisen Sie den obigen Betrag innerhalb von 21 Tagen mit", "schuldbefreiender Wirkung auf das Konto:",
        "   Kontoinhaber:   Franken-Treuhand GmbH", "   IBAN:           DE15 7606 9559 0000 0123 45",
        "   BIC:            GENODEF1NEA", "", "Wir danken Ihnen für das uns entgegengebrachte Vertrauen."},
       false},
      {"2", "fehlt.txt", {"Bitte überweisen Sie den obigen Betrag innerhalb von 21 Tagen mit"}, false},
      {"1", "", {"Bitte auf unser Konto"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " " + c.dfile1);
    rt::db::closeAll();
    setFields("best", {{"KONTO", c.account}});
    // DFILE3 names the letterhead picture here; it is set again in every round together with the
    // text file.
    setFields("mwstdat", {{"DFILE1", c.dfile1}, {"DFILE3", "BRIEFKOP.BMP"}});
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    printWithout();
    const int first = rowOf(41, "Restbetrag:") + 3;
    for (std::size_t n = 0; n < c.texts.size(); ++n)
      EXPECT_EQ(rt::cp850ToUtf8(rt::trimRight(at(first + static_cast<int>(n), 5))), c.texts[n]) << n;
    const auto& page = recorder_->documents().at(0).pages.at(0);
    ASSERT_EQ(page.pictures.size(), 1u);
    const rt::printer::RecordingPrinter::Picture& letterhead = page.pictures[0];
    // `rect` is the area of the whole picture and `shown` the part that is printed. Equal lower
    // edges mean that nothing is cut off at the foot.
    EXPECT_EQ(letterhead.shown.y0 == letterhead.rect.y0, c.footShown);
    if (!c.footShown) {
      // Measured from the upper edge, 2650 units of the picture remain visible; the strip below
      // them is the foot.
      EXPECT_DOUBLE_EQ(letterhead.rect.y1 - letterhead.shown.y0, 2650);
    }
    // Stands in the head only when the foot is cut, so a statement on the firm's own account does
    // not print it in addition to its foot.
    EXPECT_EQ(at(13, 45), c.footShown ? "" : "Steuernummer 257/123/45678");
  }
}

// A statement longer than its first page goes on under the head of the next,
// dated as the statement, as the invoice does; its article lines end before
// the currency.
TEST_F(StatementPrint, AContinuedPageNamesTheStatementAndLongLinesEndBeforeTheCurrency) {
  // 38 characters, of which the first 34 print: "Grabmal Muschelkalk Sandstein-Würz".
  const std::string article("Grabmal Muschelkalk Sandstein-Würzburg"_cp850);
  std::vector<tables::Record> lines;
  // 40 rows starting at row 26 cannot end on page one, so the list itself has to be continued.
  for (int n = 1; n <= 40; ++n)
    lines.push_back(statementLine(article.c_str(), "Reihe 12 Nr. 345", 16, " ", rt::formatNumber(n, 2, 0).c_str()));
  addLines(lines);
  printWithout(1, "15.01.2017");
  const auto& pages = recorder_->documents().at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(at(17, 61), "vom 15.01.2017");
  EXPECT_EQ(at(12, 5, 0, 1), "Seite 2");
  EXPECT_EQ(at(12, 45, 0, 1), "Auftrag :   4711 / 15.01.2017") << "the statement's date, not the day it is printed";
  EXPECT_EQ(at(14, 5, 0, 1), "Bestattung: Frau Anna Meyer");
  // The list goes on in row 20 with the next article, without repeating the section totals.
  EXPECT_EQ(at(20, 5, 0, 1).substr(0, 18), "Rechnung-Grabmal M");
  // "Rechnung-" with 34 characters, the dash and the second text would reach the blank before the
  // currency, so the row is cut at the last word that fits and "345" falls away.
  EXPECT_EQ(at(26, 5), std::string("Rechnung-Grabmal Muschelkalk Sandstein-Würz-Reihe 12 Nr."_cp850));
  EXPECT_EQ(at(26, 64), "EUR");
}

// A line whose texts fill their fields (59 characters with "Rechnung-" and
// the dash) is cut before the currency as a print row is cut, at a word or
// marked with a point, and keeps the pitch of the rows around it; the
// currency and the amount stand in their columns on every row, on the page
// and in the silent pass's file.
TEST_F(StatementPrint, ALineThatFillsItsFieldsIsCutBeforeTheCurrencyAndEveryRowKeepsItsColumns) {
  // A row has 58 characters before the blank and the currency: 9 for "Rechnung-", 34 for the first
  // text, 1 for the dash and 14 for the second. "Wahlgrab Nutzun" has 15 and is cut at its blank;
  // "Nachpflanzungen" has no blank, so 13 letters and a point remain. In the first case the "W" is
  // the 35th character, and the blank before it stays in front of the dash.
  const struct {
    const char* first;   // BEZEICHF1, 35 wide: its first 34 characters print
    const char* second;  // BEZEICHF2, 15 wide
    std::string shown;
  } cases[] = {
      {"Friedhofsgebühren Stadt Frankfurt W", "Wahlgrab Nutzun",
       std::string("Rechnung-Friedhofsgebühren Stadt Frankfurt -Wahlgrab"_cp850)},
      {"Grabpflege Sommerbepflanzungspausc", "Nachpflanzungen",
       "Rechnung-Grabpflege Sommerbepflanzungspausc-Nachpflanzung."},
      {"Kranz", "Blumen Meier", "Rechnung-Kranz" + std::string(29, ' ') + "-Blumen Meier"},
  };
  std::vector<tables::Record> lines;
  // `lines.size() + 1` numbers the lines from 1, so their order on the page is that of `cases`.
  for (const auto& c : cases)
    lines.push_back(statementLine(rt::utf8ToCp850(c.first).c_str(), c.second, 1120, " ",
                                  rt::formatNumber(static_cast<double>(lines.size() + 1), 2, 0).c_str()));
  addLines(lines);
  printWithout();
  // Written by the silent pass, which sets the same rows as plain text without a printer.
  const std::string file = root_.read("C/QIRA/dummy.abr");
  constexpr double kColumn = 30;
  // Serves as the measure for the amounts of the other rows, which must start at the same x
  // whatever the texts before them are.
  const auto* firstAmount = textAt(26, 67);
  ASSERT_NE(firstAmount, nullptr);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.second);
    const int row = 26 + static_cast<int>(n);
    const auto* text = textAt(row, 5);
    const auto* currency = textAt(row, 64);
    const auto* amount = textAt(row, 67);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(currency, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(text->text, c.shown);
    EXPECT_DOUBLE_EQ(text->pitch, kColumn) << "set in the pitch of the rows around it";
    EXPECT_DOUBLE_EQ(text->narrowing, 1);
    // With 58 characters the text ends at 58 * 30 = 1740 units from its start. The currency begins
    // at 59 * 30 = 1770, so exactly one column stays free.
    EXPECT_LE(text->at.x + static_cast<double>(c.shown.size()) * text->pitch, currency->at.x - kColumn);
    EXPECT_EQ(currency->text, "EUR");
    EXPECT_DOUBLE_EQ(currency->at.x, text->at.x + 59 * kColumn);
    EXPECT_EQ(amount->text, " 1120.00");
    EXPECT_DOUBLE_EQ(amount->at.x, firstAmount->at.x);
    // In the file the text is filled up to 58 characters, so " EUR" and the amount begin at the
    // same place in every row, as on the page.
    EXPECT_NE(file.find(c.shown + std::string(58 - c.shown.size(), ' ') + " EUR 1120.00"), std::string::npos);
  }
}

TEST_F(StatementPrint, CopiesPrintJobsAndTheSilentPassFollowsThemUnlessNegative) {
  struct Case {
    double copies;
    std::size_t documents;
    bool silentPass;
    const char* stored;
  };
  // One disbursement of 500, so RECHBETR2 tells whether the totals were stored.
  addLines({statementLine("Grabstein", "Steinmetz", 500)});
  // Two copies are two print jobs and store the totals. With 0 the silent pass still writes its
  // file, but nothing is printed or stored. A negative number leaves out the silent pass too.
  for (const Case& c : {Case{2, 2, true, "500.00"}, Case{0, 0, true, "0.00"}, Case{-1, 0, false, "0.00"}}) {
    SCOPED_TRACE(c.copies);
    rt::db::closeAll();
    // The file of the round before would otherwise pass for one written in this round.
    std::filesystem::remove(root_.path() / "C/QIRA/dummy.abr");
    // Takes back the 500.00 stored by the first round, so that the later ones can show that they
    // store nothing.
    setFields("best", {{"RECHBETR2", 0}});
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    printWithout(c.copies);
    EXPECT_EQ(recorder_->documents().size(), c.documents);
    EXPECT_EQ(std::filesystem::exists(root_.path() / "C/QIRA/dummy.abr"), c.silentPass);
    if (c.silentPass) {
      EXPECT_NE(root_.read("C/QIRA/dummy.abr").find("Rechnung-Grabstein"), std::string::npos);
    }
    EXPECT_EQ(caseField("RECHBETR2"), c.stored);
  }
}

// Asks until the entry is valid, and follows the titles of the windows: the first question has its
// own title, each repetition names the permitted entries, and the options name the account chosen.
TEST_F(StatementPrint, TheAccountIsAskedUntilItIsOneOrTwoAndGoesIntoTheCaseUntracked) {
  setFields("mwstdat", {{"DFILE3", "anschr.txt"}, {"DFILE4", "bild.jpg"}, {"DFILE5", ""}});
  std::vector<std::string> titles;
  std::vector<std::string> fields;
  openCase();
  DialogScript script;
  // Four entries that are refused and one that is taken. "12" shows that the entry has to match as
  // a whole and not by its first character.
  for (const char* account : {"0", "3", "12", "x", "2"})
    script.then("modalDialog", [&titles, account](QWidget& window) {
      titles.push_back(window.windowTitle().toStdString());
      find<QLineEdit>(window, "entry")->setText(QString::fromLatin1(account));
      rt::gui::testing::click(*find<QPushButton>(window, "ok"));
    });
  std::vector<std::string> labels;
  script.then("valueForm", [&](QWidget& window) {
    titles.push_back(window.windowTitle().toStdString());
    // The labels hold non-breaking blanks as markup; they are turned into plain ones so that the
    // texts can be compared.
    for (const QLabel* label : window.findChildren<QLabel*>())
      labels.push_back(label->text().replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).toStdString());
    for (int n = 1; n <= 10; ++n)
      if (auto* field = find<QLineEdit>(window, ("field" + std::to_string(n)).c_str()))
        fields.push_back(std::to_string(n) + "=" + field->text().toStdString());
    // No statement copies: what counts here are the questions and what is written into the case.
    find<QLineEdit>(window, "field1")->setText("0");
    rt::gui::testing::click(*find<QPushButton>(window, "ok"));
  });
  Rechdr2uni("  4711", "K", "15.03.2024", 1, nullptr);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Überweisungs-Konto:", "0,1 oder 2 eingeben:", "0,1 oder 2 eingeben:",
                                      "0,1 oder 2 eingeben:", "0,1 oder 2 eingeben:", "Ausdruck mit Konto: 2"}));
  // The statement date of a case without one is today, the due dates follow it.
  EXPECT_EQ(fields,
            (std::vector<std::string>{"1=2", "4=0", "5=0", "7=0", "8=15.03.2024", "9=29.03.2024", "10=23.03.2024"}));
  // The fixture had "1", so the "2" comes from the answer and was stored although no copy was
  // printed.
  EXPECT_EQ(caseField("KONTO"), "2");
  // The change of the account adds no record to tbest.
  EXPECT_TRUE(column("tbest", "AUFTRNR").empty());
  // The cover letters are asked for as what they are, not by the file that dfile3 names.
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Anschreiben :"), labels.end()) << ::testing::PrintToString(labels);
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "anschr.txt :"), labels.end());
}

// Esc leaves either question, and nothing is printed or kept.
TEST_F(StatementPrint, EscAtTheAccountOrTheOptionsPrintsNothing) {
  openCase();
  const DialogScript::Step escape = [](QWidget& window) { rt::gui::testing::press(window, rt::gui::kEsc); };
  const DialogScript::Step firmsAccount = [](QWidget& window) {
    find<QLineEdit>(window, "entry")->setText("1");
    rt::gui::testing::click(*find<QPushButton>(window, "ok"));
  };
  // The first round leaves at the account, the second answers it with "1" and leaves at the
  // options. Even the silent pass must not have run, so its file must be missing both times.
  for (bool atOptions : {false, true}) {
    DialogScript script;
    if (atOptions)
      script.then("modalDialog", firmsAccount).then("valueForm", escape);
    else
      script.then("modalDialog", escape);
    Rechdr2uni("  4711", "K", "15.03.2024", 1, nullptr);
    EXPECT_TRUE(script.done()) << atOptions;
    EXPECT_TRUE(recorder_->documents().empty()) << atOptions;
    EXPECT_FALSE(std::filesystem::exists(root_.path() / "C/QIRA/dummy.abr")) << atOptions;
  }
}

TEST_F(StatementPrint, TheFirmsOwnAccountOffersOnlyTheCopiesAndTheEnvelope) {
  // A case that already has a statement date keeps it: the options show 01.03.2024 and not the
  // 15.03.2024 passed to the call, and the due dates count from there.
  setFields("best", {{"ABR_DATUM", rt::Date::fromYmd(2024, 3, 1)}});
  // Both files are named, yet fields 4 and 5 stay away, because cover letters and picture pages
  // belong to the partner's account.
  setFields("mwstdat", {{"DFILE3", "anschr.txt"}, {"DFILE4", "bild.jpg"}});
  printAsked({"1"}, {});
  EXPECT_EQ(shownOptions_, (std::vector<std::string>{"1=2", "7=0", "8=01.03.2024", "9=15.03.2024", "10=09.03.2024"}));
  EXPECT_EQ(caseField("ABR_DATUM"), "20240301");
  // Field 1 is preset with 2, whatever number of copies the caller passed.
  EXPECT_EQ(recorder_->documents().size(), 2u);  // the preset: two copies
  EXPECT_EQ(at(17, 61), "vom 01.03.2024");
}

TEST_F(StatementPrint, OptionsThatAreNoDateOrNoNumberAreSaidAndAskedAgainAsTyped) {
  // `told` collects the messages and `shownAgain` the content of the refused field when the form
  // comes back.
  std::vector<std::string> told;
  std::vector<std::string> shownAgain;
  const auto fill = [](QWidget& window, std::vector<std::pair<int, const char*>> entries) {
    for (const auto& [number, text] : entries)
      find<QLineEdit>(window, ("field" + std::to_string(number)).c_str())->setText(QString::fromUtf8(text));
    rt::gui::testing::click(*find<QPushButton>(window, "ok"));
    rt::gui::testing::press(window, rt::gui::kEsc);
  };
  // Reads the message before the click closes its box.
  const auto tellOff = [&told](QWidget& box) {
    told.push_back(InvoiceTest::told(box));
    InvoiceTest::choosing("ok")(box);
  };
  openCase();
  DialogScript script;
  // Accepts the account as offered, which is the "1" of the case.
  script.then("modalDialog", [](QWidget& window) { rt::gui::testing::click(*find<QPushButton>(window, "ok")); })
      .then("valueForm",
            [&](QWidget& window) {
              // The day does not exist in the calendar although its form is right.
              fill(window, {{1, "1"}, {8, "31.02.2024"}});
            })
      .then("messageBox", tellOff)
      .then("valueForm",
            [&](QWidget& window) {
              shownAgain.push_back(find<QLineEdit>(window, "field8")->text().toStdString());
              // Now the date is good and the number is not. "12.03." has no year and is completed
              // to 12.03.2024.
              fill(window, {{1, "eins"}, {8, "12.03."}});
            })
      .then("messageBox", tellOff)
      .then("valueForm", [&](QWidget& window) {
        shownAgain.push_back(find<QLineEdit>(window, "field1")->text().toStdString());
        // Field 8 is not typed again: the date of the last attempt must still be there, as the
        // printed head proves.
        fill(window, {{1, "1"}});
      });
  Rechdr2uni("  4711", "K", "15.03.2024", 1, nullptr);
  EXPECT_TRUE(script.done());
  // The message quotes the entry, and for a number it also names what the number is for.
  EXPECT_EQ(told, (std::vector<std::string>{"\"31.02.2024\" ist kein gültiges Datum.",
                                            "\"eins\" ist keine Anzahl (Aufstellung)."}));
  EXPECT_EQ(shownAgain, (std::vector<std::string>{"31.02.2024", "eins"}));
  EXPECT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(at(17, 61), "vom 12.03.2024");
  EXPECT_EQ(caseField("ABR_DATUM"), "20240312");
}

TEST_F(StatementPrint, FromTheEditorTheScratchLinesOfTheCaseCountWhereverTheyStand) {
  // A stored line with another amount, so that it can be seen which of the two sets was printed
  // and which was stored.
  addLines({statementLine("Gespeichert", "", 999)});
  openCase();
  // Besides the case's own lines there is a blank record and one of case 4712; neither may be
  // printed or archived. The lines stand in neither KENNZ nor ZEILE order.
  scratchLines({statementLine("Stein", "", 100, "B", " 2"),
                {},
                statementLine("Blumen", "", 20, "A", " 1"),
                statementLine("Fremd", "", 7, " ", " 1", 4712),
                {{"AUFTRNR", 4711}, {"BEZEICH", "Sarg"}, {"RN", " "}, {"KENNZ", "A"}, {"ZEILE", " 9"}}});
  // A position in the middle of the table: the print has to begin at the first line all the same
  // and come back here at the end.
  rt::db::area(tables::kScratchLineArea).goTo(3);
  // "HP" instead of "K" makes the call take the editor's scratch lines in place of the stored
  // order lines.
  printAsked({"1"}, {{1, "1"}}, "HP");
  // The page lists the lines as they stand in the table, Stein before Blumen, while the archive
  // sorts them by KENNZ and ZEILE and numbers them anew: A/ 1, A/ 9 and B/ 2 become 1, 2 and 3.
  EXPECT_EQ(at(26, 5).substr(0, 14), "Rechnung-Stein");
  EXPECT_EQ(at(27, 5).substr(0, 15), "Rechnung-Blumen");
  EXPECT_EQ(at(29, 41), "Gesamtkosten:");
  // The case keeps the disbursements of its stored lines: the editor's go
  // into the case when the editor saves them.
  EXPECT_EQ(caseField("RECHBETR2"), "999.00");
  // Every line of the case, by kind and line number.
  EXPECT_EQ(archived(), (std::vector<std::string>{"4711|3| 1|", "4711| | 2|Sarg", "4711|3| 3|"}));
  // The editor stays on its line.
  EXPECT_EQ(rt::db::area(tables::kScratchLineArea).indexCount(), 0);
  EXPECT_EQ(rt::db::area(tables::kScratchLineArea).recNo(), 3u);
}

TEST_F(StatementPrint, TheFollowUpAppointmentIsAddedOnceAndTheLinesArchivedAtEveryPrint) {
  // Sarg has neither KENNZ nor ZEILE, so it comes before Stein in the archive and gets number 1.
  // The line of case 4712 must not be archived.
  addLines({statementLine("Stein", "", 100),
            {{"AUFTRNR", 4711}, {"BEZEICH", "Sarg"}, {"RN", " "}},
            statementLine("Fremd", "", 5, " ", " 1", 4712)});
  setFields("best", {{"ABR_DATUM", rt::Date::fromYmd(2024, 3, 1)}});
  printAsked({"1"}, {{1, "0"}});
  EXPECT_EQ(caseField("RECHBETR2"), "0.00");  // no copy: nothing stored
  // 23 days after the statement date of 01.03.2024. The appointment and the archive are written
  // even when no copy is printed.
  EXPECT_EQ(appointments(), (std::vector<std::string>{"20240324 Heute erinnern: Meyer/  4711"}));
  EXPECT_EQ(archived(), (std::vector<std::string>{"4711| | 1|Sarg", "4711|3| 2|"}));
  EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).eof());

  rt::db::closeAll();
  printAsked({"1"}, {{1, "1"}});
  EXPECT_EQ(caseField("RECHBETR2"), "100.00");
  // The second print finds the same text and adds no appointment, while the archive gets both
  // lines once more and grows from 2 to 4.
  EXPECT_EQ(appointments().size(), 1u);
  EXPECT_EQ(archived().size(), 4u);

  rt::db::closeAll();
  printAsked({"2"}, {{1, "1"}});
  // The partner's account has a different text, which is not found yet, so a second appointment
  // joins the first. It lies 28 days after the statement date.
  EXPECT_EQ(appointments(),
            (std::vector<std::string>{"20240324 Heute erinnern: Meyer/  4711",
                                      std::string("20240329 Heute Fax an Omvira für Meyer/  4711"_cp850)}));
}

// The partner's account is offered and noted under the name the firm file
// gives the partner; a firm without a partner is offered only its own account.
TEST_F(StatementPrint, TheAccountChoiceNamesTheFirmsPartnerOrOffersOnlyTheFirmsOwn) {
  const std::string firm = "Name=Bestattungen Hohlweg\nStraße=Am Anger 7\nPLZ=29221\nOrt=Celle\n";
  // Without a Kurzname the first word of the firm's name stands for it. For the partner,
  // Partner-Name goes before Partner-Kontoinhaber. In the last case there is no partner, so "2" is
  // refused and "1" has to follow.
  const struct {
    std::string lines;
    std::vector<const char*> typed;
    std::vector<std::string> offered;
    std::vector<std::string> asked;
    const char* noted;
  } cases[] = {
      {firm + "Partner-Kontoinhaber=Vorsorge-Treuhand e.V.\n",
       {"2"},
       {"1 = Bestattungen-Konto", "2 = Vorsorge-Treuhand e.V.-Konto"},
       {"Überweisungs-Konto:"},
       "Heute Fax an Vorsorge-Treuhand e.V. für Meyer/  4711"},
      {firm + "Partner-Kontoinhaber=Vorsorge-Treuhand e.V.\nPartner-Name=Treuhand\nKurzname=Hohlweg\n",
       {"2"},
       {"1 = Hohlweg-Konto", "2 = Treuhand-Konto"},
       {"Überweisungs-Konto:"},
       "Heute Fax an Treuhand für Meyer/  4711"},
      {firm,
       {"2", "1"},
       {"1 = Bestattungen-Konto"},
       {"Überweisungs-Konto:", "1 eingeben:"},
       "Heute erinnern: Meyer/  4711"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.noted);
    rt::db::closeAll();
    // The appointments of the round before would spoil the check for exactly one.
    emptyTable("term");
    ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile, c.lines));
    std::vector<std::string> offered, asked;
    openCase();
    DialogScript script;
    for (const char* account : c.typed)
      script.then("modalDialog", [&, account](QWidget& window) {
        asked.push_back(window.windowTitle().toStdString());
        // Holds the choices of the last question alone, while `asked` goes on collecting the
        // titles of the repetitions.
        offered.clear();
        for (int n = 1; n <= 3; ++n)
          if (auto* label = find<QLabel>(window, ("line" + std::to_string(n)).c_str()))
            offered.push_back(label->text().replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).toStdString());
        find<QLineEdit>(window, "entry")->setText(QString::fromLatin1(account));
        rt::gui::testing::click(*find<QPushButton>(window, "ok"));
      });
    // No copies are needed, since the appointment is written without them.
    script.then("valueForm", [](QWidget& window) {
      find<QLineEdit>(window, "field1")->setText("0");
      rt::gui::testing::click(*find<QPushButton>(window, "ok"));
    });
    Rechdr2uni("  4711", "K", "15.03.2024", 1, nullptr);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(asked, c.asked);
    const std::vector<std::string> noted = column("term", "TX");
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(rt::cp850ToUtf8(rt::trim(noted[0])), c.noted);
  }
}

// Every copy's first page carries the letterhead the settings name for the
// statement; a name of no picture there prints none.
TEST_F(StatementPrint, EveryCopysFirstPageCarriesTheInstallationsLetterhead) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the print looks for it.
  std::ofstream(root_.path() / "C/QIRA/BRIEFKOP.BMP") << "Bild";
  for (const char* named : {"BRIEFKOP.BMP", "FEHLT.BMP"}) {
    SCOPED_TRACE(named);
    rt::db::closeAll();
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    setFields("mwstdat", {{"DFILE3", named}});
    printWithout(2);
    ASSERT_EQ(recorder_->documents().size(), 2u);
    for (const auto& document : recorder_->documents()) {
      ASSERT_EQ(document.pages.at(0).pictures.size(), named == std::string("BRIEFKOP.BMP") ? 1u : 0u);
      // Following pages of a copy are on plain paper; the loop does nothing for a statement of one
      // page.
      for (std::size_t page = 1; page < document.pages.size(); ++page)
        EXPECT_TRUE(document.pages[page].pictures.empty());
    }
  }
  // The letterhead is set for the duration of the print and switched off afterwards, so a later
  // print does not inherit it.
  EXPECT_EQ(print::letterhead(), "n");
}

TEST_F(StatementPrint, AnAppointmentCountsWhenItHoldsThePhraseExactlyAnywhereInItsText) {
  struct Case {
    const char* name;
    const char* stored;
    std::size_t after;
  };
  // `after` is 1 when the stored text counts as the appointment and 2 when a new one is added. The
  // blanks in "/  4711" are part of the phrase, since the case number is six wide.
  for (const Case& c : {Case{"words around it", "Bitte: Heute erinnern: Meyer/  4711 anrufen", 1},
                        Case{"the number without its blanks", "Heute erinnern: Meyer/4711", 2},
                        Case{"another letter case", "heute erinnern: Meyer/  4711", 2}}) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    emptyTable("term");
    // The date differs from that of a new appointment, which shows that the text alone decides.
    append("term", {{{"DATUM", rt::Date::fromYmd(2024, 3, 1)}, {"TX", c.stored}}});
    printWithout(0);
    EXPECT_EQ(appointments().size(), c.after);
  }
}

TEST_F(StatementPrint, AnAppointmentTextIsComparedAsTheTableStoresIt) {
  // TX holds 30 characters here. "Heute erinnern: " takes 16 of them, so 14 remain for the name:
  // "Meyer-Lüdensch".
  const rt::db::Structure narrow = {
      {"DATUM", 'D', 8, 0}, {"TX", 'C', 30, 0}, {"KENNZ", 'C', 2, 0}, {"BERATER", 'C', 2, 0}};
  rt::db::testing::makeTable(rt::os::hostPath("C:\\QIRA\\term.dbf"), narrow);
  setFields("best", {{"NAME", "Meyer-Lüdenscheidt"_cp850}});
  // The second print has to find the shortened text. If it looked for the whole phrase, it would
  // never find it and would add an appointment at each print.
  for (int print = 0; print < 2; ++print) {
    rt::db::closeAll();
    printWithout(0);
  }
  EXPECT_EQ(appointments(), std::vector<std::string>{std::string("20240407 Heute erinnern: Meyer-Lüdensch"_cp850)});
}

TEST_F(StatementPrint, WhileTheDMLeadsNothingIsAskedPrintedOrStored) {
  // Set before the case is opened. No script is queued either: the call has to return before its
  // first question.
  leadCurrency(true);
  addLines({statementLine("Stein", "", 100)});
  openCase();
  Rechdr2uni("  4711", "K", "15.03.2024", 1, nullptr);
  EXPECT_TRUE(recorder_->documents().empty());
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "C/QIRA/dummy.abr"));
  EXPECT_TRUE(column("term", "TX").empty());
  EXPECT_TRUE(archived().empty());
  EXPECT_EQ(caseField("KONTO"), "1");
}

// The cover letter as composed, one line of the file a row.
std::vector<std::string> letterRows(const std::string& file) {
  // The rows count from 0. A last line without an end of line is a row too, but an end of line at
  // the very end adds no empty one, and an empty file has no rows.
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) end = file.size();
    rows.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

TEST_F(StatementPrint, TheCoverLetterTakesItsBodyByTheFirstChoiceThatApplies) {
  // In the Windows code page, as text files are read. The second line is indented, and the letter
  // drops the indent.
  root_.write("C/QIRA/brief.txt", rt::cp850ToWindows("Zeile eins\r\n   Zeile zwei mit " + std::string("Grüßen"_cp850)));
  root_.write("C/QIRA/kopf.jpg", "Bild");
  struct Case {
    const char* name;
    const char* dfile3;
    const char* form;
    bool abrief;
    std::string salutation;
    std::vector<std::pair<int, std::string>> body;  // rows of the file and their text
    std::size_t rows;                               // the file's rows in all
  };
  // The choice goes by DFILE3 first: a text file that exists gives the body, otherwise the
  // settings' letter lines do if the table has them, and the fixed letter is the last resort. A
  // picture is only a letterhead and leaves the body to the others. A text file ends the letter at
  // its last line, hence 28 rows and not 44.
  const std::vector<Case> cases = {
      {"the fixed letter, the text file missing",
       "fehlt.txt",
       "Herrn",
       false,
       "Sehr geehrter Herr Schulz,",
       {{26, std::string("beiliegend übersenden wir Ihnen alle Originalbelege der"_cp850)},
        {31, std::string("Vielen Dank noch einmal für das uns entgegengebrachte Vertrauen."_cp850)},
        {36, std::string("Mit freundlichen Grüßen"_cp850)},
        {43, "Anlagen"}},
       44},
      {"a text file",
       "brief.txt",
       "Frau",
       false,
       "Sehr geehrte Frau Schulz,",
       {{26, "Zeile eins"}, {27, "Zeile zwei mit " + std::string("Grüßen"_cp850)}},
       28},
      {"a letterhead picture over the fixed letter",
       "kopf.jpg",
       "",
       false,
       "Sehr geehrte Damen und Herren,",
       {{26, std::string("beiliegend übersenden wir Ihnen alle Originalbelege der"_cp850)}, {43, "Anlagen"}},
       44},
      {"the settings' letter lines",
       "brief.doc",
       "Frau",
       true,
       "Sehr geehrte Frau Schulz,",
       {{26, "Brief 1"}, {34, "Brief 9"}, {36, std::string("Mit freundlichen Grüßen"_cp850)}, {43, "Anlagen"}},
       44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    // A settings table of an older installation has no letter lines.
    {
      // Makes the settings table anew with or without the nine letter lines, because their mere
      // presence decides the case.
      rt::db::Structure fields;
      for (const rt::db::FieldSpec& field : structure("mwstdat"))
        if (!field.name.starts_with("ABRIEF")) fields.push_back(field);
      if (c.abrief)
        for (int n = 1; n <= 9; ++n) fields.push_back({"ABRIEF" + std::to_string(n), 'C', 60, 0});
      std::vector<rt::Value> record;
      // Blanks for the other fields, by type, so nothing but the letter lines and the DFILE3 set
      // below can influence the choice.
      for (const rt::db::FieldSpec& field : fields)
        record.push_back(field.name.starts_with("ABRIEF") ? rt::Value("Brief " + field.name.substr(6))
                         : field.type == 'N'              ? rt::Value(0)
                         : field.type == 'D'              ? rt::Value(rt::Date())
                         : field.type == 'L'              ? rt::Value(false)
                                                          : rt::Value(""));
      rt::db::testing::makeTable(rt::os::hostPath("C:\\QIRA\\mwstdat.dbf"), fields, {record});
    }
    setFields("best", {{"ANSP_ANR", c.form}, {"KONTO", "2"}});
    setFields("mwstdat", {{"DFILE3", c.dfile3}});
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    std::string shown;
    // Statement copies 0 and cover letters 2, so both documents on the recorder are letters. Esc
    // in the letter's window prints the text as it stands.
    printAsked({"2"}, {{1, "0"}, {4, "2"}}, "K", {{"modalDialog", [&shown](QWidget& window) {
                                                     shown = window.windowTitle().toStdString();
                                                     rt::gui::testing::press(window, rt::gui::kEsc);
                                                   }}});
    EXPECT_EQ(shown, "Bestattungs-Aufstellung - Anschreiben:");
    const std::vector<std::string> rows = letterRows(root_.read("C/QIRA/anschrei.ben"));
    // The checks below index fixed rows, so the number of rows has to be right first.
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rt::trimRight(rows[7]), c.form);
    EXPECT_EQ(rt::trimRight(rows[8]), "Eva Schulz");
    EXPECT_EQ(rows[17], std::string(42, ' ') + "37412 Quellbrunn, 15.03.2024");
    EXPECT_EQ(rows[21], "Bestattung: Frau Anna Meyer");
    EXPECT_EQ(rows[24], c.salutation);
    for (const auto& [row, text] : c.body) EXPECT_EQ(rt::trimRight(rows[static_cast<std::size_t>(row)]), text);
    // Printed twice as shown, a row a line from the top; a letterhead only on the first.
    ASSERT_EQ(recorder_->documents().size(), 2u);
    EXPECT_EQ(at(9, 5), "Eva Schulz");
    EXPECT_EQ(textAt(9, 5)->font, "11.COURIER NEW");
    EXPECT_EQ(at(9, 5, 1), "Eva Schulz");
    const auto& pictures = recorder_->documents()[0].pages[0].pictures;
    ASSERT_EQ(pictures.size(), std::string(c.dfile3) == "kopf.jpg" ? 1u : 0u);
    // The letter goes with the partner's statement: the foot naming the firm's account is left out.
    for (const auto& letterhead : pictures) EXPECT_DOUBLE_EQ(letterhead.rect.y1 - letterhead.shown.y0, 2650);
    EXPECT_TRUE(recorder_->documents()[1].pages[0].pictures.empty());
    // The letter's own font must not remain set for the next print.
    EXPECT_TRUE(print::fontList().empty());
  }
}

// A new installation's settings hold a cover letter of their own, which its
// letterhead does not take away.
TEST_F(StatementPrint, TheInstalledCoverLetterIsTheSettingsLetterLines) {
  // With BRIEFKOP.BMP in DFILE3 the same field is a letterhead; the body must still be that of the
  // letter lines, as with a name that leads to no file.
  root_.write("C/QIRA/BRIEFKOP.BMP", "Bild");
  setFields("best", {{"KONTO", "2"}});
  for (const char* dfile3 : {"brief.doc", "BRIEFKOP.BMP"}) {
    SCOPED_TRACE(dfile3);
    rt::db::closeAll();
    setFields("mwstdat", {{"DFILE3", dfile3}});
    printAsked({"2"}, {{1, "0"}, {4, "1"}}, "K",
               {{"modalDialog", [](QWidget& window) { rt::gui::testing::press(window, rt::gui::kEsc); }}});
    const std::vector<std::string> rows = letterRows(root_.read("C/QIRA/anschrei.ben"));
    ASSERT_EQ(rows.size(), 44u);
    EXPECT_EQ(rt::trimRight(rows[26]), "anbei erhalten Sie unsere Aufstellung der Bestattungskosten mit allen");
    EXPECT_EQ(rt::trimRight(rows[34]),
              std::string("Für das uns entgegengebrachte Vertrauen danken wir Ihnen herzlich."_cp850));
    EXPECT_EQ(rt::trimRight(rows[36]), std::string("Mit freundlichen Grüßen"_cp850));
  }
}

TEST_F(StatementPrint, TheCoverLetterPrintsTheTextAsEditedBrokenAtSeventyFiveCharacters) {
  setFields("best", {{"KONTO", "2"}});
  setFields("mwstdat", {{"DFILE3", "brief.doc"}});
  // 60 letters, a blank and 17 letters make 78, more than 75, so the line breaks at the blank and
  // takes two rows.
  const std::string typed = "Kurz\r\n" + std::string(60, 'a') + " " + std::string(17, 'b');
  printAsked({"2"}, {{1, "0"}, {4, "1"}}, "K",
             {{"modalDialog", [&typed](QWidget& window) {
                 find<QWidget>(window, "editor")->setFocus();
                 // The text put in here replaces the whole letter, address included; the grid then
                 // holds these three rows and nothing of the composed one.
                 static_cast<rt::gui::MultiLineField*>(find<QWidget>(window, "editor"))->setData(typed);
                 rt::gui::testing::press(window, rt::gui::kEsc);
               }}});
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(grid(),
            (std::vector<std::string>{"1 5 Kurz", "2 5 " + std::string(60, 'a'), "3 5 " + std::string(17, 'b')}));
}

// The letter's window says what it asks and what its keys do; what the clerk
// types goes into the letter where it opens, Tab goes on to OK without
// typing a tab, and Enter there prints the letter as it stands.
TEST_F(StatementPrint, TheCoverLetterSaysItsQuestionAndKeysAndIsPrintedByKeysAlone) {
  setFields("best", {{"KONTO", "2"}});
  setFields("mwstdat", {{"DFILE3", "brief.doc"}});
  std::vector<std::string> heading;
  printAsked({"2"}, {{1, "0"}, {4, "1"}}, "K", {{"modalDialog", [&](QWidget& window) {
                                                   // A label that is missing is noted as "-", so the
                                                   // comparison below shows which one it was.
                                                   for (const char* name : {"question", "line1", "line2"}) {
                                                     const auto* label = find<rt::gui::Label>(window, name);
                                                     heading.push_back(label != nullptr ? label->caption() : "-");
                                                   }
                                                   // Typed without setting the focus first: the window
                                                   // has to open with the cursor at the start of the
                                                   // letter.
                                                   rt::gui::testing::type(window, "Kurz");
                                                   rt::gui::testing::press(window, rt::gui::kTab);
                                                   // Checked before Enter, because only with the focus
                                                   // on OK does Enter print instead of breaking a line.
                                                   EXPECT_EQ(window.focusWidget(), find<QWidget>(window, "ok"));
                                                   rt::gui::testing::press(window, rt::gui::kEnter);
                                                 }}});
  EXPECT_EQ(heading, (std::vector<std::string>{
                         "Bestattungs-Aufstellung - Anschreiben:", "Das Anschreiben wird gedruckt, wie es hier steht.",
                         "F10, Esc oder OK: drucken  -  Alt+W: Text speichern  -  Tab: zum OK"}));
  ASSERT_EQ(recorder_->documents().size(), 1u);
  const std::vector<std::string> printed = grid();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.front(), "1 5 Kurz");
  // A tab that went into the text would be printed as a character of a row.
  for (const std::string& row : printed) EXPECT_EQ(row.find('\t'), std::string::npos) << row;
}

// The cover letter printed at OK carries its letterhead on its first copy
// whatever was printed before it: the text printed at once from its window
// (Alt+D), or a try of its own that failed and is printed again at "Ja".
TEST_F(StatementPrint, TheCoverLetterCarriesItsLetterheadWhateverWasPrintedBefore) {
  // Done before the letter's window opens, since the first case prints from within it.
  print::registerPrint();
  root_.write("C/QIRA/kopf.jpg", "Bild");
  setFields("best", {{"KONTO", "2"}});
  setFields("mwstdat", {{"DFILE3", "kopf.jpg"}});
  const struct {
    const char* name;
    bool printedAtOnce;
    bool failing;
  } cases[] = {{"Alt+D", true, false}, {"a printer failing once", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    std::vector<std::pair<std::string, DialogScript::Step>> later = {{"modalDialog", [&](QWidget& window) {
                                                                        // The print at once happens while the printer still
                                                                        // works; the failure is switched on only for the
                                                                        // print that Esc starts.
                                                                        if (c.printedAtOnce)
                                                                          rt::gui::testing::press(window,
                                                                                                  rt::gui::alt('D'));
                                                                        recorder_->setPageFails(c.failing);
                                                                        rt::gui::testing::press(window, rt::gui::kEsc);
                                                                      }}};
    // With no window left open the question stands on the console.
    if (c.failing) console_.look([&] { recorder_->setPageFails(false); }).hesitate().type("J");
    printAsked({"2"}, {{1, "0"}, {4, "2"}}, "K", later);
    EXPECT_TRUE(console_.scriptDone());
    std::vector<const RecordingPrinter::Document*> ended;
    // The failed try also leaves a document behind. Counting ended ones alone keeps it out.
    for (const RecordingPrinter::Document& document : recorder_->documents())
      if (document.state == RecordingPrinter::Document::State::Ended) ended.push_back(&document);
    ASSERT_EQ(ended.size(), c.printedAtOnce ? 3u : 2u);
    // Counted from the end, because the print at once may stand before the letter's two copies: of
    // three documents the letter's first copy is the second, of two it is the first.
    const RecordingPrinter::Document& first = *ended[ended.size() - 2];
    ASSERT_EQ(first.pages.at(0).pictures.size(), 1u);
    EXPECT_EQ(first.pages[0].pictures[0].file.filename(), "kopf.jpg");
    EXPECT_TRUE(ended.back()->pages.at(0).pictures.empty()) << "the second copy on plain paper";
  }
}

TEST_F(StatementPrint, PicturePagesOfThePartnerFirmAreWholePages) {
  root_.write("C/QIRA/bild.jpg", "Bild");
  // A picture that exists, a name that is no picture, and a picture name without a file. The last
  // two are passed over without a document.
  for (const char* name : {"bild.jpg", "bild.txt", "fehlt.jpg"}) {
    SCOPED_TRACE(name);
    rt::db::closeAll();
    setFields("mwstdat", {{"DFILE4", name}});
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    // Field 5 asks for two pages, and each becomes a document of its own.
    printAsked({"2"}, {{1, "0"}, {5, "2"}});
    const bool picture = std::string(name) == "bild.jpg";
    ASSERT_EQ(recorder_->documents().size(), picture ? 2u : 0u);
    if (picture) {
      EXPECT_EQ(recorder_->documents()[1].pages.at(0).pictures.at(0).file.filename(), "bild.jpg");
    }
  }
}

TEST_F(StatementPrint, TheEnvelopeStandsWhereTheSettingsSayInLandscapeAndThePortComesBack) {
  setFields("mwstdat", {{"F14", "12 45"}});
  struct Case {
    const char* entry;
    int row;
  };
  // The entry's sign chooses the place and 0 leaves the envelope out. `row` 0 marks the round in
  // which nothing may be printed.
  for (const Case& c : {Case{"1", 12}, Case{"-1", 4}, Case{"0", 0}}) {
    SCOPED_TRACE(c.entry);
    rt::db::closeAll();
    // The envelope may need another port, so a known value is set to see that it is back
    // afterwards.
    rt::memvars().set("cLPT", "LPT1");
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    printAsked({"1"}, {{1, "0"}, {7, c.entry}});
    EXPECT_EQ(rt::memvars().text("cLPT"), "LPT1");
    EXPECT_TRUE(recorder_->jobs().empty());
    if (c.row == 0) {
      EXPECT_TRUE(recorder_->documents().empty());
      continue;
    }
    ASSERT_EQ(recorder_->documents().size(), 1u);
    EXPECT_EQ(recorder_->documents()[0].orientation, rt::printer::Orientation::Landscape);
    std::vector<std::string> texts;
    for (const auto& text : recorder_->documents()[0].pages.at(0).texts) texts.push_back(rt::trimRight(text.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"Frau", "Eva Schulz", "Lindenweg 3", "Meyer", "37412 Quellbrunn"}));
    // The orientation is put back as well; otherwise the next print would come out in landscape.
    EXPECT_EQ(rt::memvars().number("nOrientierung"), 1);
  }
}

TEST_F(StatementPrint, APreNeedContractPrintsUnderItsAddressAndKeepsItsTotal) {
  // A pre-need contract has its own tables for the case and its lines. The number is again 4711,
  // so the address "Otto Lange" in place of "Eva Schulz" proves which case was read.
  append("vbest",
         {{{"AUFTRNR", 4711}, {"NAME", "Vogt"}, {"ANSP_NAME", "Lange"}, {"ANSP_VNAME", "Otto"}, {"RECHBTR1EU", 100}}});
  append("vauftr", {statementLine("Grabstein", "Steinmetz", 500),
                    {{"AUFTRNR", 4711}, {"BEZEICH", "Vorsorge"}, {"BETRAGEU", 100}, {"RN", " "}}});
  // Set before VDATEI, which opens the contract's tables in place of openCase. For the same reason
  // the call is made directly and not through printWithout.
  rt::memvars().set("schdat", "1111110");
  tables::VDATEI();
  Rechdr2uni("  4711", "K", "15.03.2024", 1);
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(at(8, 5), "Otto Lange");
  EXPECT_EQ(at(20, 67), "  100.00");
  EXPECT_EQ(caseField("RECHBETR2"), "500.00");
  EXPECT_EQ(caseField("ABR_DATUM"), "20240315");
  // Changes to a contract are tracked in tvbest, and tbest, which belongs to the ordinary cases,
  // stays empty.
  EXPECT_EQ(column("tvbest", "AUFTRNR").size(), 3u);
  EXPECT_TRUE(column("tbest", "AUFTRNR").empty());
}

TEST_F(StatementPrint, TheWorkAreaSelectedBeforeIsSelectedAgain) {
  openCase();
  // Selected after openCase and directly before the call, so that 5 is the area the print has to
  // return to after working in others.
  rt::db::select(5);
  Rechdr2uni("  4711", "K", "15.03.2024", 1);
  EXPECT_EQ(rt::db::selected(), 5);
}

}  // namespace
}  // namespace invoiceprint
