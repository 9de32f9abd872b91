/*
 * Checks the printed invoice and statement by comparing recorded output, written as row, column
 * and text, with expected positions. The fixture fills one case and its standard texts; table()
 * then fills the editor's table, and RECHDR or RECHDR2 prints it with prepared answers. Cases set
 * cLPT to LPT1 where the raw bytes or sheets of a line printer matter. The recorder keeps
 * collecting within a test, so loops note its size before a print and look only at what came
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rt/core/clock.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/prints.h"
#include "textmode/invoicing/internal/run.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

// One line of the editor's table. The kind forms the subtotal groups. In the expected figures vat
// "3" yields 19 percent and "2" yields 7, while "1" and a blank yield no VAT row.
struct Line {
  const char* text;
  double amount;
  const char* kind;
  const char* vat = "3";
  const char* text2 = "";
};

class Prints : public testing::InvoicingTest {
 protected:
  // The texts are numbered so that an expected row shows which field it came from. The case is
  // opened first, then its address and the texts are filled in.
  Prints() {
    openCase();
    std::vector<std::pair<std::string, rt::Value>> texts;
    for (int n = 1; n <= 9; ++n) texts.emplace_back("RTEXT" + std::to_string(n), "Schlusstext " + std::to_string(n));
    for (int n = 1; n <= 5; ++n) texts.emplace_back("ZATXT" + std::to_string(n), "Zahltext " + std::to_string(n));
    texts.emplace_back("GUTXT1", "Guttext 1");
    texts.emplace_back("GUTXT2", "Guttext 2");
    setFields("vektexte", texts);
    setFields("best", {{"ANSP_ANR", "Frau"}, {"ANSP_STR", "Lindenweg 3"}, {"ANSP_ORT", "37412 Quellbrunn"}});
  }

  // The table of an editor of case 4711.
  static EditorRun table(Kind kind, const std::vector<Line>& lines) {
    EditorRun editor(kind);
    editor.auf = "  4711";
    // The table has to exist before setLine() fills it. setLine() is not given the run, so the
    // lines live outside the returned editor, and a test builds its table right before the print
    // that uses it.
    createTable(editor.statement() ? 133 : 125);
    int n = 0;
    for (const Line& line : lines) {
      Entry entry{"1000", line.text, line.text2, line.amount, 0, line.kind, line.vat};
      // Raised before use, as lines are numbered from 1.
      ++n;
      setLine(n, lineFromEntry(n, entry, editor.form()));
    }
    return editor;
  }

  // One copy without the closing texts unless a test asks otherwise; the fixed date keeps the
  // printed one predictable.
  static InvoiceAnswers invoice(double copies = 1, const char* texts = "n") {
    InvoiceAnswers answers;
    answers.zdate = rt::Date::fromYmd(2024, 3, 15);
    answers.textjn = texts;
    answers.anz = copies;
    return answers;
  }

  // The 1000 set here is the amount of invoice I, to which the balance tests add the lines of the
  // table.
  static StatementAnswers statement(double copies = 1) {
    StatementAnswers answers;
    answers.zdate = rt::Date::fromYmd(2024, 3, 15);
    answers.anz = copies;
    answers.rechtext1 = "I";
    answers.rechtext2 = "II";
    answers.zrechbetr1 = 1000;
    answers.zahltext = {"Zahltext 1", "Zahltext 2", "Zahltext 3", "Zahltext 4", "Zahltext 5"};
    answers.guttext = {"Guttext 1", "Guttext 2"};
    return answers;
  }

  std::vector<std::string> rowsFrom(int first, std::size_t page = 0) const {
    std::vector<std::string> rows;
    // stoi stops at the first blank, so "18 12 Sarg" is compared by its row 18. This leaves out
    // the address and date above the lines.
    for (const std::string& placed : grid(0, page))
      if (std::stoi(placed) >= first) rows.push_back(placed);
    return rows;
  }

  void payments(const std::vector<double>& amounts) {
    // The area is closed before its table is emptied and filled anew; DATEI() at the end opens the
    // tables again, so the print finds the new payments.
    rt::db::area(tables::kInsuranceLineArea).close();
    emptyTable("vv");
    std::vector<tables::Record> rows;
    // Numbers the payments from 1, in BB as well as in the name, which makes "Kasse 2" the second
    // amount of the list.
    int slot = 0;
    for (double amount : amounts)
      rows.push_back({{"AUFTRNR", 4711},
                      {"BB", std::to_string(++slot)},
                      {"ABRNAME", "Kasse " + std::to_string(slot)},
                      {"BEZ_BETREU", amount}});
    append("vv", rows);
    rt::memvars().set("schdat", "01");
    tables::DATEI();
  }
};

TEST_F(Prints, TheInvoiceGroupsItsLinesByKindWithSubtotals) {
  // The VAT at the foot spans both kinds: 1000 and 102.26 contain 19 percent, 1102.26 * 19 / 119 =
  // 175.99, and the 20 contain 7 percent, 20 * 7 / 107 = 1.31. The first subtotal names only the
  // 19 percent share of its own group, 1000 * 19 / 119 = 159.66.
  const EditorRun editor = table(Kind::Invoice, {{"Sarg", 1000, "1"}, {"Blumen", 20, "1", "2"}, {"Grab", 102.26, "2"}});
  RECHDR(editor, invoice(3));
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(recorder_->documents()[0].pages.size(), 3u);
  const std::vector<std::string> expected = {
      "18 12 Sarg",     "18 59 EUR",          "18 62  1000.00", "19 12 Blumen",
      "19 59 EUR",      "19 62    20.00",     "20 63 -------",  "21 5 Zwischensumme ( incl. EUR 159.66 MWST)",
      "21 57  1020.00", "22 12 Grab",         "22 59 EUR",      "22 62   102.26",
      "23 62 --------", "24 5 Zwischensumme", "24 63   102.26", "25 63  1020.00",
      "26 62 --------", "28 45 Gesamtsumme:", "28 59 EUR",      "28 62  1122.26",
      "29 62 ========", "40 30 19",           "40 36  175.99",  "41 30  7",
      "41 36    1.31",
  };
  EXPECT_EQ(rowsFrom(16), expected);
  EXPECT_EQ(at(7, 5), "Frau");
  EXPECT_EQ(at(8, 5), "Eva Schulz");
  EXPECT_EQ(at(12, 67), "15.03.2024");
  // Page 2 is the third copy; it has to equal the first, so nothing may carry over from one copy
  // to the next.
  EXPECT_EQ(rowsFrom(16, 2), expected);
  EXPECT_EQ(recordsIn("tbest"), 0) << "the total is stored with the lines, not by the print";
  // On a page printer printerCodes() returns empty strings, so an escape character here would mean
  // that font codes were printed as text.
  for (const auto& text : recorder_->texts()) EXPECT_EQ(text.text.find('\x1b'), std::string::npos) << text.text;
}

// A total past its width takes the blank before it and moves its label
// along: every digit printed, never asterisks.
TEST_F(Prints, ATotalPastItsWidthMovesItsCurrencyAlong) {
  // The sum 120000.00 has nine characters for a width of eight. The figure therefore starts at
  // column 61 instead of 62 and EUR at 58 instead of 59, while the word Gesamtsumme stays at 45.
  RECHDR(table(Kind::Invoice, {{"Gruft", 60000, "1"}, {"Gruft", 60000, "1"}}), invoice());
  const std::vector<std::string> rows = rowsFrom(20);
  for (const char* placed : {"21 45 Gesamtsumme:", "21 58 EUR", "21 61 120000.00"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), placed), rows.end()) << placed;
}

// The VAT row takes each rate the lines bear from its own lines, not the full
// rate from the whole total.
TEST_F(Prints, TheVatRowsGiveEachRateItsLinesContain) {
  // Worked by hand: 1597.06 * 19 / 119 = 254.99, 1214.56 * 7 / 107 = 79.46 and 107 * 7 / 107 =
  // 7.00. With the reduced rate alone its row moves up to 40, so a rate has no row of its own.
  const struct {
    const char* name;
    std::vector<Line> lines;
    std::vector<std::string> vat;
  } cases[] = {
      {"both rates and none",
       {{"Sarg", 1597.06, "1", "3"}, {"Karten", 1214.56, "1", "2"}, {"Friedhof", 300, "2", "1"}},
       {"40 30 19", "40 36  254.99", "41 30  7", "41 36   79.46"}},
      {"reduced only", {{"Karten", 107, "1", "2"}}, {"40 30  7", "40 36    7.00"}},
      {"none", {{"Friedhof", 300, "2", "1"}, {"Gebuehr", 20, "2", " "}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The index the next document will get, so that grid(before) reads this case's print and not
    // an earlier one.
    const std::size_t before = recorder_->documents().size();
    RECHDR(table(Kind::Invoice, c.lines), invoice());
    std::vector<std::string> vat;
    for (const std::string& placed : grid(before))
      if (std::stoi(placed) >= 40) vat.push_back(placed);
    EXPECT_EQ(vat, c.vat);
  }
  // Document 0 belongs to the first case. Its subtotal covers both rates but names only the 254.99
  // of the full rate, not the 79.46 as well.
  const std::vector<std::string> first = grid(0);
  EXPECT_NE(std::find(first.begin(), first.end(), "21 5 Zwischensumme ( incl. EUR 254.99 MWST)"), first.end());
}

TEST_F(Prints, SubtotalsOnlyBetweenKindsAndAfterAPositiveGroup) {
  struct Case {
    std::vector<Line> lines;
    std::set<std::string> labels;  // at column 5
    int totalRow;
  };
  // Two lines of one kind print no subtotal, whichever kind it is. With -10 and 20 in different
  // kinds just one label is expected, as the negative group gets none. The total row shows that no
  // gap is left for what is not printed: 19 without lines, 21 with two.
  const Case cases[] = {
      {{{"A", 10, "1"}, {"B", 20, "1"}}, {}, 21},
      {{{"A", 10, "2"}, {"B", 20, "2"}}, {}, 21},
      {{{"A", -10, "1"}, {"B", 20, "2"}}, {"21 5 Zwischensumme"}, 23},
      {{}, {}, 19},
  };
  for (const Case& c : cases) {
    const std::size_t before = recorder_->documents().size();
    RECHDR(table(Kind::Invoice, c.lines), invoice());
    std::set<std::string> labels;
    int totalRow = 0;
    for (const std::string& placed : grid(before)) {
      // Looks for column 5 together with the start of the word, which catches the label with and
      // without its VAT part.
      if (placed.find(" 5 Zwischen") != std::string::npos) labels.insert(placed);
      if (placed.find("Gesamtsumme:") != std::string::npos) totalRow = std::stoi(placed);
    }
    EXPECT_EQ(labels, c.labels) << c.lines.size();
    EXPECT_EQ(totalRow, c.totalRow) << c.lines.size();
  }
}

TEST_F(Prints, ALongInvoiceGoesOnOnANewPageAndItsTextsFollowIt) {
  std::vector<Line> lines;
  // Alternating kinds make each line a group of its own, so subtotals come on top of the 27 lines
  // and the block outgrows one page.
  for (int n = 0; n < 27; ++n) lines.push_back({"Zeile", 10, n % 2 == 0 ? "1" : "2"});
  RECHDR(table(Kind::Invoice, lines), invoice(1, "j"));
  ASSERT_EQ(recorder_->documents().size(), 1u);
  const auto& pages = recorder_->documents()[0].pages;
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    // For each row, the column ranges already taken, with the end exclusive. A text may begin
    // exactly where another ends.
    std::map<int, std::vector<std::pair<int, int>>> spans;
    for (const std::string& placed : grid(0, page)) {
      const std::size_t blank = placed.find(' ');
      const int row = std::stoi(placed);
      const int column = std::stoi(placed.substr(blank + 1));
      // The text is what follows the second blank: "18 12 Sarg" has four characters, so it covers
      // columns 12 up to, but not including, 16.
      const int end = column + static_cast<int>(placed.size() - placed.find(' ', blank + 1) - 1);
      for (const auto& [from, to] : spans[row])
        EXPECT_TRUE(end <= from || column >= to) << "page " << page << ": " << placed << " over " << from;
      spans[row].emplace_back(column, end);
    }
  }
  const std::vector<std::string> next = grid(0, 1);
  ASSERT_FALSE(next.empty());
  // The first entry of the second page shows where PrintRows::next() set the row after the break.
  EXPECT_EQ(std::stoi(next.front()), 6) << "the block goes on at row 6";
  EXPECT_EQ(at(30, 12), "Zeile") << "the texts follow the block";
}

// On the line printer the block breaks at the form's 66 rows too.
TEST_F(Prints, OnTheLinePrinterALongInvoiceGoesOnOnTheNextSheet) {
  rt::memvars().set("cLPT", "LPT1");
  std::vector<Line> lines;
  for (int n = 0; n < 27; ++n) lines.push_back({"Zeile", 10, n % 2 == 0 ? "1" : "2"});
  RECHDR(table(Kind::Invoice, lines), invoice(1, "j"));
  std::vector<std::vector<std::string>> sheets = lineSheets();
  // Two printed sheets and the empty rest behind the last form feed.
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets.back(), std::vector<std::string>{""}) << "nothing after the last form feed";
  for (std::size_t k = 0; k < 2; ++k) {
    // A sheet longer than 66 rows would run over onto the next form, and a blank last row would
    // mean paper feed sent without need.
    EXPECT_LE(sheets[k].size(), 66u) << k;
    EXPECT_NE(rt::trim(sheets[k].back()), "") << k;
  }
  const auto firstText =
      std::find_if(sheets[1].begin(), sheets[1].end(), [](const std::string& row) { return !rt::trim(row).empty(); });
  // Rows count from 0 here, so the distance from the start of the sheet is the row number itself.
  EXPECT_EQ(firstText - sheets[1].begin(), 6) << "the block goes on at row 6";
}

TEST_F(Prints, OnTheLinePrinterTheKindsCodesPrintAndAGivenUpPrinterEndsThePrint) {
  rt::memvars().set("cLPT", "LPT1");
  RECHDR(table(Kind::Invoice, {{"Sarg", 1000, "1"}}), invoice(1));
  EXPECT_NE(recorder_->lineBytes().find("\x1b(s0p10h12v0s3b4099T"), std::string::npos);
  InvoiceAnswers epson = invoice(1);
  epson.edrucker = "E";
  // The recorder still holds the bytes of the first print; searching from this offset makes sure
  // the code found belongs to the second.
  const std::size_t sent = recorder_->lineBytes().size();
  RECHDR(table(Kind::Invoice, {{"Sarg", 1000, "1"}}), epson);
  // Written as two literals because E is a hex digit: in one literal it would be read as part of
  // the escape before it.
  EXPECT_NE(recorder_->lineBytes().find("\x1b"
                                        "E",
                                        sent),
            std::string::npos);

  const std::size_t jobs = recorder_->jobs().size();
  // The printer is not ready and the clerk types A to give up. Two copies are asked for but only
  // one answer is scripted, so giving up has to end the whole print. No job may be added, and row
  // 7 of the screen is blank afterwards.
  recorder_->setPortReady(false);
  console_.hesitate().type("A");
  RECHDR(table(Kind::Invoice, {{"Sarg", 1000, "1"}}), invoice(2));
  EXPECT_EQ(recorder_->jobs().size(), jobs);
  EXPECT_EQ(rt::trim(shown(7)), "");
}

TEST_F(Prints, CopiesBelowOnePrintNone) {
  for (double copies : {0.0, -1.0}) {
    RECHDR(table(Kind::Invoice, {{"Sarg", 1000, "1"}}), invoice(copies));
    // The envelope question comes even when no copy is printed, so its answer has to be scripted;
    // scriptDone() proves it was read.
    console_.type("n");
    RECHDR2(table(Kind::Statement, {{"Sarg", 1000, "1"}}), statement(copies));
    EXPECT_TRUE(console_.scriptDone()) << "the statement asks for the envelope";
  }
  EXPECT_TRUE(recorder_->documents().empty());
  EXPECT_EQ(recordsIn("tbest"), 0);
}

TEST_F(Prints, TheStatementBalancesThePaymentsReceived) {
  struct Case {
    std::vector<double> paid;
    std::vector<std::string> balance;  // the rows from the first at column 41, "row column text"
  };
  // Total costs: 1000.00 of invoice I and 100.00 of disbursements.
  const Case cases[] = {
      {{500},
       {"37 41 Gesamtkosten:        EUR", "38 41 - Erhaltener Betrag: EUR", "40 41 Restbetrag:", "40 66    600.00",
        "43 5 Zahltext 1", "47 5 Zahltext 5"}},
      {{2000},
       {"37 41 Erhaltener Betrag:   EUR", "38 41 - Gesamtkosten:      EUR", "40 41 Guthaben:", "40 66    900.00",
        "43 5 Guttext 1", "44 5 Guttext 2"}},
      {{1500, -400},
       {"31 5 Kasse 1", "32 5 Kasse 2", "32 66   -400.00", "38 41 Erhaltener Betrag:   EUR",
        "39 41 - Gesamtkosten:      EUR", "41 66      0.00"}},
      {{-100}, {"32 41 Gesamtkosten:        EUR", "33 41 - Erhaltener Betrag: EUR", "35 66   1200.00"}},
  };
  for (const Case& c : cases) {
    payments(c.paid);
    const std::size_t before = recorder_->documents().size();
    // Answers the envelope question, so only the statement itself is printed.
    console_.type("n");
    RECHDR2(table(Kind::Statement, {{"Erde", 100, "2", "3", "Aushub"}}), statement());
    const std::vector<std::string> placed = grid(before);
    for (const std::string& row : c.balance)
      EXPECT_NE(std::find(placed.begin(), placed.end(), row), placed.end()) << c.paid.front() << ": " << row;
    // The first text is filled with blanks to 35 characters before the second follows: four for
    // Erde and 31 blanks.
    EXPECT_NE(std::find(placed.begin(), placed.end(), "25 5 Rechnung-Erde" + std::string(31, ' ') + "-Aushub"),
              placed.end());
    EXPECT_NE(std::find(placed.begin(), placed.end(), "27 41 Gesamtkosten:"), placed.end());
    EXPECT_NE(std::find(placed.begin(), placed.end(), "27 67  1100.00"), placed.end());
  }
}

TEST_F(Prints, TheEnvelopeTurnsOnlyAnHpPrinterAndNeedsALowerCaseAnswer) {
  rt::memvars().set("cLPT", "LPT1");
  setFields("MWSTDAT", {{"F14", "12,45"}});
  struct Case {
    const char* printer;
    const char* answer;
    bool printed;
    bool turned;
    int row;
  };
  // The answer j puts the address at row 12 and k at row 4, on either printer. The turn depends on
  // the printer alone, and a capital J prints nothing.
  const Case cases[] = {
      {"h", "j", true, true, 12}, {"h", "k", true, true, 4},   {"e", "j", true, false, 12},
      {"e", "k", true, false, 4}, {"h", "J", false, false, 0},
  };
  payments({});
  for (const Case& c : cases) {
    // No copies of the statement, so the bytes sent are those of the envelope alone.
    StatementAnswers answers = statement(0);
    answers.edrucker = c.printer;
    const std::size_t sent = recorder_->lineBytes().size();
    console_.type(c.answer);
    RECHDR2(table(Kind::Statement, {}), answers);
    const std::string bytes = recorder_->lineBytes().substr(sent);
    EXPECT_EQ(!bytes.empty(), c.printed) << c.printer << c.answer;
    EXPECT_EQ(bytes.find("\x1b&l1O") != std::string::npos, c.turned) << c.printer << c.answer;
    // Without output there is no address to find, and the count below would run past the end of
    // the bytes.
    if (!c.printed) continue;
    std::size_t rows = 0;
    const std::size_t frau = bytes.find("Frau");
    // The line feeds sent before the first address line give its row, counted from 0.
    for (std::size_t at = 0; at < frau; ++at) rows += bytes[at] == '\n';
    EXPECT_EQ(rows, static_cast<std::size_t>(c.row)) << c.printer << c.answer;
  }
}

}  // namespace
}  // namespace invoicing
