/*
 * Runs the cheque dialogue SCHECK with scripted keys and checks the balance, figure, words and
 * instalment calculations beside it. A dialogue test queues its keys, calls SCHECK, and ends the
 * dialogue with "!" at the number prompt; look steps inspect the screen between the keys, and
 * scriptDone shows that the script was used up. What was printed is read from the recorder, as
 * bytes for the line printer and as placed texts for the page printer. A test that calls SCHECK
 * repeatedly sets the leading currency again before each call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "invoiceprint/internal/cheque.h"
#include "invoiceprint/invoiceprint.h"
#include "invoiceprint/invoiceprint_testing.h"
#include "print/print_state.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "tables/work_areas.h"

namespace invoiceprint {
namespace {

using namespace rt::literals;
namespace key = rt::console::key;
using rt::printer::RecordingPrinter;

// The euro and the DM amount stand in fields of their own, so one record serves tests with either
// currency leading.
tables::Record orderLine(const char* rn, double eur, double dm = 0) {
  return {{"AUFTRNR", 4711}, {"RN", rn}, {"BETRAGEU", eur}, {"BETRAG", dm}};
}

tables::Record paid(const char* bb, double eur, double dm = 0) {
  return {{"AUFTRNR", 4711}, {"BB", bb}, {"BEZ_BETREU", eur}, {"BEZ_BETRAG", dm}};
}

// Offers the two kinds of payee the prompt knows: 4711 takes the contact person of the case, HAN01
// an address record without any credit.
class Cheque : public testing::PrintRunTest {
 protected:
  Cheque() {
    setFields("best", {{"ANSP_ANR", "Frau"}, {"ANSP_STR", "Lindenweg 3"}, {"ANSP_ORT", "37412 Quellbrunn"}});
    append("vers", {{{"VERSKZ", "HAN01"},
                     {"NAME1", "Hansa Versicherung"},
                     {"NAME2", "Abt. Leistung"},
                     {"STRASSE", "Hafenstr. 1"},
                     {"PLZ_ORT", "20095 Hamburg"}}});
  }

  // The rows the line printer's bytes make, as on paper; from byte `from` on.
  std::vector<std::string> printedRows(std::size_t from = 0) const {
    std::vector<std::string> rows(1);
    std::size_t column = 0;
    for (char c : recorder_->lineBytes().substr(from)) {
      if (c == '\n') {
        // The column stays where it was, as a line feed alone moves only the paper; text that
        // follows without a carriage return is padded with blanks up to it.
        rows.emplace_back();
      } else if (c == '\r') {
        // Going back erases nothing, so characters printed after it replace those in the same
        // columns.
        column = 0;
      } else if (c != '\f') {
        std::string& row = rows.back();
        if (row.size() <= column) row.resize(column + 1, ' ');
        row[column++] = c;
      }
    }
    for (std::string& row : rows) row = rt::trimRight(row);
    return rows;
  }

  // A look at the amount and its words on the entry screen.
  std::function<void()> amountShown(std::string figure, std::string words) {
    // The texts are captured by value, because the look runs later, inside SCHECK, when the
    // parameters are gone.
    return [this, figure, words] {
      EXPECT_EQ(shown(12), "    Betrag in EUR              " + figure);
      EXPECT_EQ(shown(13), "    Betrag in Buchstaben       " + words);
    };
  }

  // A screen row as the user sees it inside the frame, from column 1.
  std::string shown(int row) {
    std::string line = screenLine(row);
    // One place is taken off the left, be it the frame or a blank. Index 0 of the result is
    // therefore screen column 1, and a substr(4) in the tests begins at column 5, a substr(39) at
    // column 40.
    for (std::string_view border : {"\u2551", " "})
      if (line.starts_with(border)) {
        line.erase(0, border.size());
        break;
      }
    if (line.ends_with("\u2551")) line.erase(line.size() - std::string_view("\u2551").size());
    return rt::trimRight(line);
  }
};

TEST_F(Cheque, TheCaseBalanceCountsTheInvoiceSectionsAndTheStatementLinesInCents) {
  struct Case {
    const char* name;
    bool dm;
    std::vector<tables::Record> lines;
    std::vector<tables::Record> payments;
    double xbetrag;
    const char* zbetrag;
  };
  // Sections " ", "0", "1", "2", "A" and "3" count once each, as on the statement; "4" and deleted lines do not.
  const std::vector<tables::Record> sections = {orderLine(" ", 100, 1),  orderLine("0", 10, 2),  orderLine("1", 1, 4),
                                                orderLine("2", 20, 8),   orderLine("A", 40, 32), orderLine("3", 30, 16),
                                                orderLine("4", 2000, 64)};
  // The euro sections add up to 201, so 240 paid leaves 39; the DM sections add up to 63, so 100
  // paid leaves 37. The debt is a single cent, 200.99 against 201. The sum 0.10 + 0.20 is a little
  // more than 0.30 in binary, and without rounding to cents it would count as a debt and give
  // "00000" instead of "**0.00**".
  const std::vector<Case> cases = {
      {"a credit", false, sections, {paid("1", 240), paid("2", 0)}, 39, "**39.00**"},
      {"a credit with the DM leading", true, sections, {paid("1", 0, 100)}, 37, "**37.00**"},
      {"a debt", false, sections, {paid("1", 200.99)}, 0, "00000"},
      {"1234.5", false, {orderLine(" ", 0.5)}, {paid("1", 1235)}, 1234.5, "**1234.50**"},
      {"equal in cents", false, {orderLine(" ", 0.10), orderLine("2", 0.20)}, {paid("1", 0.30)}, 0, "**0.00**"},
      {"paid in two", false, {orderLine(" ", 403.92)}, {paid("1", 153.48), paid("2", 359.44)}, 109, "**109.00**"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::closeAll();
    emptyTable("auftr");
    emptyTable("vv");
    addLines(c.lines);
    // Added as deleted: counted, these 500 would turn the credit of 39 into a debt.
    addLines({orderLine(" ", 500)}, true);
    append("vv", c.payments);
    leadCurrency(c.dm);
    openCase();
    const CaseBalance balance = RECHNEN("  4711");
    EXPECT_DOUBLE_EQ(balance.xbetrag, c.xbetrag);
    EXPECT_EQ(balance.zbetrag, c.zbetrag);
  }
}

// The credit as its figure shows it and as its words spell it, from whole cents.
std::string creditText(long long cents) {
  // Whole cents keep the expected text free of binary rounding; 5 cents give "0.05".
  return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

TEST(ChequeAmount, FigureAndWordsAgreeForEveryCreditOverSeveralInvoices) {
  // Whole euros up to 5000 cover the spelling of longer figures, and the amounts below 10 euros
  // cover every cent.
  std::vector<long long> credits;
  for (long long euros = 1; euros <= 5000; ++euros) credits.push_back(euros * 100);
  for (long long cents = 0; cents <= 999; ++cents) credits.push_back(cents);
  for (const long long invoiced : {40392LL, 1LL, 123456LL, 9999LL, 71LL}) {
    for (const long long credit : credits) {
      const double paid = static_cast<double>(invoiced + credit) / 100;
      const CaseBalance balance = balanceOf(static_cast<double>(invoiced) / 100, paid);
      const std::string figure = creditText(credit);
      // Compared exactly, not nearly: the words cut the cents off, so a credit of 109 that came
      // out a hair too small would be spelled as 108 if it were not rounded first.
      ASSERT_EQ(balance.xbetrag, static_cast<double>(credit) / 100) << invoiced << " " << credit;
      ASSERT_EQ(balance.zbetrag, "**" + figure + "**") << invoiced << " " << credit;
      ASSERT_EQ(chequeWords(balance.xbetrag), BUCHST(figure.substr(0, figure.find('.')))) << invoiced << " " << credit;
    }
  }
}

// The last five instalments are whole amounts and the first takes up the difference. For 1000 a
// sixth is 166.67, so the others are 167 and the first is 1000 - 5 * 167 = 165; for 1003.50 the
// first is 168.50.
TEST(Instalments, SixInstalmentsAddUpToTheAmountAndTheFeeOnlyToTheResult) {
  struct Case {
    double amount, fee, first, others, total;
  };
  for (const Case& c :
       {Case{600, 30, 100, 100, 630}, Case{1000, 50, 165, 167, 1050}, Case{1003.50, 0, 168.50, 167, 1003.50},
        Case{999, 0, 164, 167, 999}, Case{0, 0, 0, 0, 0}, Case{1000.10, 0, 165.10, 167, 1000.10}}) {
    SCOPED_TRACE(c.amount);
    // Neither value is a possible result, so an instalment left unset shows even for the amount 0.
    double first = -1;
    double others = -1;
    EXPECT_DOUBLE_EQ(Raten(c.amount, c.fee, first, others), c.total);
    EXPECT_DOUBLE_EQ(first, c.first);
    EXPECT_DOUBLE_EQ(others, c.others);
    EXPECT_DOUBLE_EQ(first + 5 * others, c.amount);
  }
  // By name without a fee, the instalments handed back in the third and fourth argument.
  registerRoutines();
  // Only the amount is passed; the call itself lengthens the list to four arguments to hand the
  // instalments back.
  std::vector<rt::Value> arguments = {rt::Value(999)};
  EXPECT_DOUBLE_EQ(rt::expr::routines().call("Raten", arguments).num(), 999);
  ASSERT_EQ(arguments.size(), 4u);
  EXPECT_DOUBLE_EQ(arguments[2].num(), 164);
  EXPECT_DOUBLE_EQ(arguments[3].num(), 167);
}

TEST_F(Cheque, ACaseChequePaysTheCreditToTheContactPersonOnTheLinePrinter) {
  rt::memvars().set("cLPT", "LPT1");
  // The two sections make 1500, so the 1700 paid leave a credit of 200.
  addLines({orderLine(" ", 1000), orderLine("A", 500)});
  append("vv", {paid("1", 1700)});
  std::vector<std::string> entry;
  console_.type("4711")
      .press(key::Enter)
      .look([&] {
        // Rows 17 and 18, the last two lines of the purpose, are left out; a case fills only the
        // first three.
        for (int row : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19}) entry.push_back(shown(row));
      })
      .press(key::PgDn)
      .type("j")
      .press(key::Enter)  // goes with the answer
      .hesitate()
      .press(key::Enter)  // the cheque is in
      .type("!")
      .press(key::Enter);
  SCHECK();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(entry, (std::vector<std::string>{
                       "    Name                       Frau",
                       "                               Eva Schulz",
                       "    Strasse                    Lindenweg 3",
                       "    Plz/Ort                    37412 Quellbrunn",
                       "    DM / EUR                   EUR",
                       "    Betrag in EUR              **200.00**",
                       "    Betrag in Buchstaben       ***zwei-null-null***",
                       "    Verwendungs-Zweck          Guthaben lt.",
                       "                               Abrechnungs-",
                       "                               schreiben",
                       "    Tagesdatum                 15.03.2024",
                   }));
  // Rows 0 to 20, of which those not set below have to be empty on the paper as well.
  std::vector<std::string> expected(21);
  expected[0] = "\x1b&l1O";
  // The words start in column 58 and are 20 long, so 12 blanks lead to the currency in column 90;
  // its three letters and four blanks lead to the figure in column 97.
  expected[5] = std::string(58, ' ') + "***zwei-null-null***" + std::string(12, ' ') + "EUR    **200.00**";
  expected[8] = std::string(40, ' ') + "Guthaben lt." + std::string(45, ' ') + "Quellbrunn";
  expected[9] = std::string(40, ' ') + "Abrechnungs-" + std::string(13, ' ') + "Frau";
  expected[10] =
      std::string(40, ' ') + "schreiben" + std::string(16, ' ') + "Eva Schulz" + std::string(22, ' ') + "15.03.2024";
  expected[11] = std::string(65, ' ') + "Lindenweg 3";
  expected[13] = std::string(65, ' ') + "37412 Quellbrunn";
  expected[20] = "\x1b&l0O";
  EXPECT_EQ(printedRows(), expected);
  EXPECT_EQ(recorder_->lineBytes().back(), '\f');
  // Leaving the dialogue closes the tables it opened.
  EXPECT_FALSE(rt::db::area(tables::kCaseArea).isOpen());
}

// On the page words too long for their place are set narrower into it,
// before the currency.
TEST_F(Cheque, AnAddressChequeTakesAGermanAmountAndPrintsLandscapeWithoutPrinterStringsOnThePage) {
  // The words leave out the cents. Those of the second amount are 40 characters long, while only
  // 31 columns lie between column 58 and the blank before the currency in column 90.
  const struct {
    const char* typed;
    const char* figure;
    const char* words;
  } cases[] = {{"1.234,50", "**1234.50**", "***eins-zwei-drei-vier***"},
               {"77.777,77", "**77777.77**", "***sieben-sieben-sieben-sieben-sieben***"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new recorder for each pass, so that exactly one document and no earlier output is found in
    // it.
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    // The cheque before discarded the working values.
    leadCurrency(false);
    rt::memvars().set("cLPT", "LPTA");
    // After the Enter that ends the prompt, five more pass the two name lines, street, town and
    // currency and reach the amount.
    console_.type("HAN01")
        .press(key::Enter)
        .press(key::Enter, 5)
        .type(c.typed)
        .press(key::PgDn)
        .look(amountShown(c.figure, c.words))
        .type("j")
        .press(key::Enter)  // goes with the answer
        .hesitate()
        .press(key::Enter)  // the cheque is in
        .type("!")
        .press(key::Enter);
    SCHECK();
    EXPECT_TRUE(console_.scriptDone());
    ASSERT_EQ(recorder_->documents().size(), 1u);
    const auto& document = recorder_->documents()[0];
    EXPECT_EQ(document.orientation, rt::printer::Orientation::Landscape);
    std::vector<std::string> texts;
    // Fields left empty are printed too, as blanks, and do not matter here.
    for (const auto& text : document.pages.at(0).texts)
      if (!rt::trim(text.text).empty()) texts.push_back(rt::trimRight(text.text));
    EXPECT_EQ(texts, (std::vector<std::string>{c.words, "EUR", c.figure, "Quellbrunn", "Hansa Versicherung",
                                               "Abt. Leistung", "15.03.2024", "Hafenstr. 1", "20095 Hamburg"}));
    const RecordingPrinter::Text& words = document.pages.at(0).texts.at(0);
    const RecordingPrinter::Text& currency = document.pages.at(0).texts.at(1);
    // Half a currency column is enough of a gap, since the narrower pitch of the words need not
    // end them on a full column.
    EXPECT_LE(words.at.x + words.pitch * static_cast<double>(words.text.size()), currency.at.x - currency.pitch / 2)
        << "a blank before the currency";
    // The page printer's cheque must not leave a job on the line printer as well.
    EXPECT_TRUE(recorder_->jobs().empty());
  }
}

// A payee's name too long for its place ends a blank before the date: set
// narrower on the page; on the line printer with the first name's initial.
TEST_F(Cheque, ALongPayeesNameEndsBeforeTheDate) {
  // The full name takes 40 columns, and 31 lie between column 65 and the blank before the date in
  // column 97. With "H." for the first name it is exactly 31 long, so nothing of the surname is
  // cut.
  setFields("best", {{"ANSP_VNAME", "Hans-Dieter"}, {"ANSP_NAME", "Schulte-Brinkmann-Hohenstein"}});
  addLines({orderLine(" ", 100)});
  append("vv", {paid("1", 300)});
  for (const char* port : {"LPT1", "LPTA"}) {
    SCOPED_TRACE(port);
    recorder_ = std::make_shared<RecordingPrinter>();
    const rt::printer::PrintersScope printers(recorder_);
    // The cheque before discarded the working values.
    leadCurrency(false);
    rt::memvars().set("cLPT", port);
    console_.type("4711")
        .press(key::Enter)
        .press(key::PgDn)
        .type("j")
        .press(key::Enter)  // goes with the answer
        .hesitate()
        .press(key::Enter)  // the cheque is in
        .type("!")
        .press(key::Enter);
    SCHECK();
    EXPECT_TRUE(console_.scriptDone());
    if (std::string_view(port) == "LPT1") {
      const std::vector<std::string> rows = printedRows();
      ASSERT_GT(rows.size(), 10u);
      EXPECT_EQ(rows[10], std::string(40, ' ') + "schreiben" + std::string(16, ' ') +
                              "H. Schulte-Brinkmann-Hohenstein" + std::string(1, ' ') + "15.03.2024");
      continue;
    }
    // The page printer gets the name unshortened and fits it by its pitch, so it is looked up in
    // full.
    const auto& texts = recorder_->documents().at(0).pages.at(0).texts;
    const auto name =
        std::ranges::find(texts, "Hans-Dieter Schulte-Brinkmann-Hohenstein", &RecordingPrinter::Text::text);
    const auto date = std::ranges::find(texts, "15.03.2024", &RecordingPrinter::Text::text);
    ASSERT_NE(name, texts.end());
    ASSERT_NE(date, texts.end());
    EXPECT_LE(name->at.x + name->pitch * static_cast<double>(name->text.size()), date->at.x - date->pitch / 2);
  }
}

TEST_F(Cheque, ClearedWordsAreMadeFromTheAmountWithoutItsFrameAndNoAmountIsRefused) {
  addLines({orderLine(" ", 100)});
  append("vv", {paid("1", 300)});
  // One Enter ends the prompt and six pass the fields down to the words. The blanks typed there
  // have no lasting effect, as the words are made anew from the credit of 200. In the later rounds
  // "12a" and "12,555" are refused, the latter rather than rounded, and each refusal waits for an
  // Enter before the entry screen starts again at its first field.
  console_.type("  4711")
      .press(key::Enter, 7)
      .type("    ")
      .press(key::PgDn)
      .look(amountShown("**200.00**", "***zwei-null-null***"))
      .type("a")
      .type("HAN01")
      .press(key::Enter)
      .press(key::Enter, 5)
      .type("12a")
      .press(key::Enter)
      .type("    ")
      .press(key::PgDn)
      .look([&] { EXPECT_EQ(shown(21).substr(4), "Betrag in EUR: \"12a\" ist keine Zahl."); })
      .hesitate()
      .press(key::Enter)
      .press(key::Enter, 5)
      .type("12,555")
      .press(key::Enter)
      .type("    ")
      .press(key::PgDn)
      .look([&] { EXPECT_EQ(shown(21).substr(4), "Betrag in EUR: \"12,555\" hat mehr als 2 Nachkommastellen."); })
      .hesitate()
      .press(key::Enter)
      .press(key::Enter, 5)
      .type("12    ")
      .press(key::PgDn)
      .look(amountShown("**12.00**", "***eins-zwei***"))
      .type("a")
      .type("!")
      .press(key::Enter);
  SCHECK();
  EXPECT_TRUE(console_.scriptDone());
  // Both cheques were dropped with "a", so neither printer may have received anything.
  EXPECT_TRUE(recorder_->jobs().empty());
  EXPECT_TRUE(recorder_->documents().empty());
}

// An amount typed over the credit offered replaces it whole, and the words
// printed are those of the amount printed, though the credit's words stood
// in their field; a negative amount is refused and nothing printed.
TEST_F(Cheque, TheAmountTypedReplacesTheCreditTheWordsFollowItAndANegativeOneIsRefused) {
  rt::memvars().set("cLPT", "LPT1");
  addLines({orderLine(" ", 100)});
  append("vv", {paid("1", 172.50)});
  // The figure offered, "**72.50**", is longer than "100,50". Typed over it without replacing it,
  // the amount would keep the tail "0**" and read as 100,500, which has too many decimals. The
  // refused "-5" is put right on the same screen, and that cheque is then dropped with "a".
  console_.type("4711")
      .press(key::Enter)
      .look(amountShown("**72.50**", "***sieben-zwei***"))
      .press(key::Enter, 5)
      .type("100,50")
      .press(key::PgDn)
      .look(amountShown("**100.50**", "***eins-null-null***"))
      .type("j")
      .press(key::Enter)  // goes with the answer
      .hesitate()
      .press(key::Enter)  // the cheque is in
      .type("HAN01")
      .press(key::Enter)
      .press(key::Enter, 5)
      .type("-5")
      .press(key::PgDn)
      .look([&] {
        EXPECT_EQ(shown(21).substr(4), "Betrag in EUR: \"-5\" ist negativ; ein Scheck zahlt einen Betrag aus.");
      })
      .hesitate()
      .press(key::Enter)
      .press(key::Enter, 5)
      .type("5")
      .press(key::PgDn)
      .type("a")
      .type("!")
      .press(key::Enter);
  SCHECK();
  EXPECT_TRUE(console_.scriptDone());
  const std::vector<std::string> rows = printedRows();
  ASSERT_GT(rows.size(), 5u);
  // The words follow the 100.50 typed and not the 72.50 offered, whose words were still in the
  // field.
  EXPECT_EQ(rows[5], std::string(58, ' ') + "***eins-null-null***" + std::string(12, ' ') + "EUR    **100.50**");
  EXPECT_EQ(recorder_->documents().size(), 0u);
}

// The amount field takes the largest amount whole, whatever the case left in
// it: its "00000" when the case owes, or a short credit. Words too long for
// their place end a blank before the currency all the same.
TEST_F(Cheque, TheAmountFieldTakesTheLargestAmountAfterAnyCase) {
  rt::memvars().set("cLPT", "LPT1");
  // The 100 invoiced make a paid 10 a debt, which offers "00000", and a paid 101.50 a credit of
  // 1.50. Words of up to 31 characters start in column 58. Longer ones move left so that they end
  // in column 88: 33 characters start in column 89 - 33 = 56, and 40 in column 49.
  const struct {
    double paid;
    const char* typed;
    const char* figure;
    const char* words;
    std::size_t wordsAt;
  } cases[] = {
      {10, "123,45", "**123.45**", "***eins-zwei-drei***", 58},
      {10, "99999,99", "**99999.99**", "***neun-neun-neun-neun-neun***", 58},
      {101.50, "99.999,99", "**99999.99**", "***neun-neun-neun-neun-neun***", 58},
      {10, "17650", "**17650.00**", "***eins-sieben-sechs-fünf-null***", 56},
      {10, "77.777,77", "**77777.77**", "***sieben-sieben-sieben-sieben-sieben***", 49},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    rt::db::closeAll();
    emptyTable("auftr");
    emptyTable("vv");
    // The recorder goes on collecting over the passes, so this pass reads from the byte where it
    // began.
    const std::size_t printedBefore = recorder_->lineBytes().size();
    addLines({orderLine(" ", 100)});
    append("vv", {paid("1", c.paid)});
    // The cheque before discarded the working values.
    leadCurrency(false);
    console_.type("4711")
        .press(key::Enter, 6)
        .type(c.typed)
        .press(key::PgDn)
        .look(amountShown(c.figure, c.words))
        .type("j")
        .press(key::Enter)  // goes with the answer
        .hesitate()
        .press(key::Enter)  // the cheque is in
        .type("!")
        .press(key::Enter);
    SCHECK();
    EXPECT_TRUE(console_.scriptDone());
    const std::vector<std::string> rows = printedRows(printedBefore);
    ASSERT_GT(rows.size(), 5u);
    // In code page 850 the ü of "fünf" is one byte, so that bytes and columns agree; in UTF-8 it
    // would be two.
    const std::string words = std::string(c.wordsAt, ' ') + rt::utf8ToCp850(c.words);
    // Guards the subtraction below, which would wrap around for words reaching column 90.
    ASSERT_LT(words.size(), 90u);
    EXPECT_EQ(rows[5], words + std::string(90 - words.size(), ' ') + "EUR    " + c.figure);
  }
}

TEST_F(Cheque, NoAnswersANewPromptAndKeepsTheEntriesAnOtherAnswerStartsANewCheque) {
  // Eight Enters lead to the first line of the purpose, the eighth field. The x is no answer and
  // is passed over, and n goes back to the prompt. Later, 9999 lies in the range of case numbers
  // and is sought as a case, while 1 lies outside it and is sought as an address.
  console_.type("HAN01")
      .press(key::Enter)
      .press(key::Enter, 7)
      .type("Zweck")
      .press(key::PgDn)
      .type("x")
      .type("n")
      .look([&] {
        EXPECT_EQ(shown(2), "");  // the header is not drawn again
        EXPECT_EQ(shown(6), "    Auftr-Nr oder Adress-Kennz");
      })
      .press(key::Enter)  // goes with the answer
      .hesitate()
      .press(key::Enter)  // the cheque is in
      .look([&] {
        // An empty number clears the name, street and town, while the purpose typed before stays.
        EXPECT_EQ(shown(7), "    Name");
        EXPECT_EQ(shown(14), "    Verwendungs-Zweck          Zweck");
      })
      .press(key::PgDn)
      .type("a")
      .look([&] { EXPECT_NE(shown(2).find("Drucken Scheck"), std::string::npos) << shown(2); })
      .type("9999")
      .press(key::Enter)
      .look([&] {
        // The refusal stands on the prompt's row from column 40, with the wait for Enter on the
        // row below.
        EXPECT_EQ(shown(6).substr(39), "Auftrags-Nr nicht vorhanden");
        EXPECT_EQ(shown(7), "    Weiter mit ENTER ...");
      })
      .hesitate()
      .press(key::Enter)
      .look([&] {
        // Gone again, and the frame whole.
        EXPECT_EQ(shown(7), "");
        // The message is cleared from column 1 on, which spares the border in column 0.
        EXPECT_TRUE(screenLine(7).starts_with("\u2551")) << screenLine(7);
      })
      .type("1")
      .press(key::Enter)
      .look([&] { EXPECT_EQ(shown(6).substr(39), "Adress-Kennzeichen nicht vorhanden"); })
      .hesitate()
      .press(key::Enter)
      .type("!")
      .press(key::Enter);
  SCHECK();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->documents().empty());
}

TEST_F(Cheque, AGivenUpPrinterPrintsNothingAndStartsANewCheque) {
  rt::memvars().set("cLPT", "LPT1");
  // The port refuses before the cheque is asked for, so the script has no Enter for putting it in.
  // After A the header is drawn again, as a new cheque starts whenever the answer was not n.
  recorder_->setPortReady(false);
  console_.type("HAN01")
      .press(key::Enter)
      .press(key::PgDn)
      .type("j")
      .hesitate()
      .type("A")
      .look([&] { EXPECT_NE(shown(2).find("Drucken Scheck"), std::string::npos); })
      .type("!")
      .press(key::Enter);
  SCHECK();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(recorder_->jobs().empty());
}

TEST_F(Cheque, APrinterGivenUpLeavesTheOutputOnTheScreenAndTheNextChequeToBeTyped) {
  rt::memvars().set("cLPT", "LPT1");
  // Here the cheque is put in and confirmed first, and the failure shows afterwards; N then
  // declines another try.
  recorder_->setPortFails(true);
  // The first Enter goes with the answer.
  console_.type("HAN01").press(key::Enter).press(key::PgDn).type("j").press(key::Enter).hesitate().press(key::Enter);
  console_.hesitate().type("N").look(
      [this] { EXPECT_NE(screenLine(6).find("Auftr-Nr oder Adress-Kennz"), std::string::npos); });
  console_.type("!").press(key::Enter);
  SCHECK();
  EXPECT_TRUE(console_.scriptDone());
  // Output has to be back on the screen, or the next prompts would go to the printer; the text set
  // below proves it.
  EXPECT_FALSE(print::printing());
  print::Sage(3, 0, "Bildschirm");
  EXPECT_EQ(screenLine(3), "Bildschirm");
}

}  // namespace
}  // namespace invoiceprint
