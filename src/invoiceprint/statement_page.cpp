/*
 * Draws the statement of a case: a head at fixed rows with address and invoice totals, then the
 * statement lines, total costs, payments received, the balance and the closing texts. Below the
 * head one PageRows counter passes through Leistdruck, payments and the text functions, so the
 * order of the calls is the order on paper. The case record is sought first, because the head, the
 * heads of continued pages and the text page read from it.
 */
#include <string>

#include "invoiceprint/internal/case_lines.h"
#include "invoiceprint/internal/case_record.h"
#include "invoiceprint/internal/fonts.h"
#include "invoiceprint/internal/statement.h"
#include "invoiceprint/internal/text_lines.h"
#include "invoiceprint/internal/value_names.h"
#include "invoices/case_totals.h"
#include "print/print_state.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr int kTextWidth = 75;
constexpr int kLastRowOfFirstPage = 48;
constexpr int kCurrencyColumn = 62;

std::string currency() { return shell::settingText(var::w_g); }

std::string amount9(double value) { return rt::formatNumber(value, 9, 2); }

// A switch to normal print with a blank, as the statement places it.
void normalAt(int row) { Sage(row, 5, normal() + " "); }

// A label between a bold and a normal switch: both take effect before it is
// drawn, so it stands in normal print.
void label(int row, std::string_view text) {
  const std::string bold = bold12();
  const std::string back = normal();
  Sage(row, 41, bold + std::string(text) + back);
}

void amountRow(int row, std::string_view text, double amount) {
  Sage(row, 41, std::string(text));
  Sage(row, kCurrencyColumn, currency());
  Sage(row, 66, amount9(amount));
}

void head(const StatementRun& run, double total1, double total2, double total3) {
  normalAt(6);
  Sage(7, 5, caseText("ansp_anr"));
  Sage(8, 5, contactLine());
  Sage(9, 5, caseText("ansp_str"));
  Sage(11, 5, caseText("ansp_ort"));
  Sage(12, 45, "Auftrag : " + run.cAuf);
  if (run.letterheadFootLeftOut) {
    const std::vector<std::string> tax = shell::taxIdentifications(shell::firm());
    if (!tax.empty()) Sage(13, 45, tax.back());
  }
  Sage(14, 5, bold12() + "Bestattung: " + deceasedLine());
  normalAt(15);
  Sage(17, 5, bold14() + std::string(20, ' ') + "A U F S T E L L U N G");
  normalAt(19);
  // Returns to row 17 only after the switch to normal print, so the date stands beside the title
  // without its bold type.
  Sage(17, 61, "vom " + run.date);
  // A long firm or section name never runs into the currency.
  const auto invoiceRow = [](int row, const std::string& text, double total) {
    print::SageBefore(row, 5, kCurrencyColumn, rt::trimRight(text));
    Sage(row, kCurrencyColumn, currency());
    Sage(row, 67, rt::formatNumber(total, 8, 2));
  };
  invoiceRow(20, "Rechnung-" + run.texts.sectionI, total1);
  const std::string firm = "Rechnung-Fa. " + shell::firmShortName();
  invoiceRow(21, firm + " - Leistung II, Sonstiges", total2);
  invoiceRow(22, firm + " - Leistung III, Vorfinanzierung", total3);
  Sage(24, 5, bold12() + std::string("In Ihrem Namen und für Ihre Rechnung verauslagt:"_cp850));
  normalAt(25);
}

// The payments received on the case's insurance lines; their sum.
double payments(const StatementRun& run, PageRows& rows) {
  const rt::db::WorkArea& lines = rt::db::area(tables::kInsuranceLineArea);
  const std::string paidField = rt::trim(shell::settingText(var::b_b_g));
  double sum = 0;
  bool headed = false;
  visitCaseLines(tables::kInsuranceLineArea, run.cAuf, [&] {
    // The name of the amount field comes from a setting; if the table lacks that field, each line
    // counts as unpaid and nothing is printed.
    const double paid = lines.hasField(paidField) ? lines.get(paidField).num() : 0;
    if (paid == 0) return;
    // The heading waits for the first line with a payment, so a case without payments shows none.
    if (!headed) {
      Sage(rows.row(), 5, bold12() + std::string("Erhaltene Beträge von:"_cp850));
      normalAt(rows.down());
      rows.down();
      headed = true;
    }
    const std::string payer = rt::trim(lines.get("abrname").text());
    Sage(rows.row(), 5, payer.empty() ? lines.get("name1").text() : lines.get("abrname").text());
    const std::string code = lines.get("verskz").text();
    // The payment date is printed for a code that contains AUFT but no 2: AUFT1 gets it, AUFT2
    // does not.
    if (code.find("AUFT") != std::string::npos && code.find('2') == std::string::npos)
      Sage(rows.row(), 45, "am " + lines.get("bez_am").date().text());
    Sage(rows.row(), kCurrencyColumn, currency());
    Sage(rows.row(), 66, amount9(paid));
    rows.down();
    sum = rt::toCents(sum + paid);
  });
  if (sum > 0) {
    Sage(rows.row(), 67, "--------");
    rows.down();
    label(rows.row(), "Erhaltener Betrag:");
    Sage(rows.row(), kCurrencyColumn, currency());
    Sage(rows.row(), 66, amount9(sum));
    rows.down();
    Sage(rows.row(), 67, "========");
    rows.down(3);
  }
  return sum;
}

void paymentTexts(const StatementRun& run, PageRows& rows) {
  const std::vector<std::string>& texts = run.texts.payment;
  std::string joined;
  for (const std::string& text : texts) joined += text;
  std::vector<std::string> printed = texts;
  // The texts were joined without a separator, so the phrase is found even across the end of one
  // text. The payment date then follows the first text, the discount date precedes the fourth, and
  // credit2 takes the place of the fifth. At least four texts must be present here; standardTexts
  // reads five for account "1".
  if (joined.find("Leistung III") != std::string::npos)
    printed = {rt::trimRight(texts[0]) + " " + run.paymentDate, texts[1], texts[2], run.discountDate + " " + texts[3],
               run.texts.credit2};
  for (const std::string& text : printed) {
    Sage(rows.row(), 5, text);
    rows.down();
  }
}

// The head of a continued page names the statement it continues; its
// lines follow from row 20.
int continuedHead(const StatementRun& run, int page) {
  Sage(12, 5, "Seite " + std::to_string(page));
  Sage(12, 45, "Auftrag : " + run.cAuf + " / " + run.date);
  Sage(14, 5, bold12() + "Bestattung: " + deceasedLine());
  normalAt(15);
  return 20;
}

// The partner firm's payment text, where no text page of the data directory
// stands in for it: its lines as they stand, an account line whose value
// the firm file left empty left out.
void partnerTexts(const StatementRun& run, PageRows& rows) {
  for (std::size_t n = 0; n < run.texts.payment.size(); ++n) {
    const std::string& text = run.texts.payment[n];
    // From the third text on, "Konto:" is left out while "Konto: 123" is printed; the first two
    // are printed even with a colon at the end.
    if (n >= 2 && rt::trimRight(text).ends_with(':')) continue;
    Sage(rows.row(), 5, text);
    rows.down();
  }
}

// The partner firm's text page, on a page of its own when little room is left.
void textPage(const StatementRun& run, double total3, PageRows& rows) {
  if (rows.row() > kLastRowOfFirstPage) {
    // The foot of the full page announces the number of the page that newPage is about to begin.
    Sage(rows.down(), 55, "-" + std::to_string(rows.page() + 1) + "-");
    rows.newPage();
  }
  std::string name;
  {
    const SettingsRecord settings;
    // A section III total other than zero selects the text named by dfile1, a zero total dfile2. A
    // name of another kind, or a file that yields no text, leads to the partner's payment texts
    // instead.
    name = settings.text(total3 != 0 ? "dfile1" : "dfile2");
  }
  std::optional<std::string> text = ofKind(name, ".TXT") ? dataTextFile(name) : std::nullopt;
  if (!text) {
    partnerTexts(run, rows);
    return;
  }
  constexpr std::string_view kNumber = "Auftragsnummer";
  // Only the first mention of the word gets the case number behind it. This happens before
  // wrapping, so the line breaks allow for the added digits.
  if (const std::size_t at = text->find(kNumber); at != std::string::npos)
    text->replace(at, kNumber.size(), std::string(kNumber) + " " + rt::formatNumber(caseNumber("auftrnr"), 6, 0));
  for (const std::string& line : wrapLines(*text, kTextWidth)) {
    const std::string shown = rt::trimLeft(line);
    // A leading '>' marks a bold line and is not printed itself. For other lines the call to
    // normal() is made for its switch alone; its result is not needed.
    if (shown.starts_with('>')) {
      Sage(rows.row(), 5, bold12() + shown.substr(1));
    } else {
      normal();
      Sage(rows.row(), 5, shown);
    }
    rows.down();
  }
}

}  // namespace

void printStatementPage(const StatementRun& run) {
  static_cast<void>(rt::db::area(tables::kCaseArea).seek(rt::Value(caseKey(run.cAuf))));
  // The invoices as their stored lines make them, whichever editor stored them, printed or not.
  const invoices::InvoiceSums invoiced = invoices::storedTotals(rt::expr::val(run.cAuf).value).invoice;
  head(run, invoiced.I, invoiced.II, invoiced.III);

  // Counting starts at the last row of the head, and Leistdruck steps down before it draws, so the
  // first line lands on row 26.
  PageRows rows(25, [&run](int, int page) { return continuedHead(run, page); });
  const double linesSum = Leistdruck(run.lines, LineForm::Statement, rows);
  Sage(rows.down(), 67, "--------");
  const double costs = rt::toCents(invoiced.total() + linesSum);
  label(rows.down(), "Gesamtkosten:");
  Sage(rows.row(), kCurrencyColumn, currency());
  Sage(rows.row(), 67, rt::formatNumber(costs, 8, 2));
  Sage(rows.down(), 67, "========");
  rows.down();

  const double paid = payments(run, rows);
  // Costs of 2500.00 against 1000.00 paid leave a Restbetrag of 1500.00; with 3000.00 paid the
  // other branch shows a Guthaben of 500.00. Equal amounts also go to the other branch, with a
  // blank label, a zero balance and no credit texts.
  if (costs > paid) {
    amountRow(rows.row(), "Gesamtkosten:", costs);
    amountRow(rows.down(), "- Erhaltener Betrag:", paid);
    Sage(rows.down(), 67, "--------");
    label(rows.down(), "Restbetrag:");
    Sage(rows.row(), kCurrencyColumn, currency());
    Sage(rows.row(), 66, amount9(rt::toCents(costs - paid)));
    Sage(rows.down(), 67, "========");
    rows.down(2);
    if (run.account == "1")
      paymentTexts(run, rows);
    else
      textPage(run, invoiced.III, rows);
    // With the counter at 40 after the texts, the switch goes to row 41, the counter back to 39
    // and the thanks below to 41, which leaves one blank row.
    normalAt(rows.down());
    rows.up(2);
  } else {
    amountRow(rows.row(), "Erhaltener Betrag:", paid);
    amountRow(rows.down(), "- Gesamtkosten:", costs);
    Sage(rows.down(), 67, "--------");
    label(rows.down(), costs < paid ? "Guthaben:" : std::string(9, ' '));
    Sage(rows.row(), kCurrencyColumn, currency());
    Sage(rows.row(), 66, amount9(rt::toCents(paid - costs)));
    Sage(rows.down(), 67, "========");
    if (costs < paid) {
      rows.down(2);
      Sage(rows.row(), 5, run.texts.credit1);
      Sage(rows.down(), 5, run.texts.credit2);
    }
  }
  Sage(rows.down(2), 5, "Wir danken Ihnen für das uns entgegengebrachte Vertrauen."_cp850);
  Sage(rows.down(2), 5, "Mit freundlichen Grüßen"_cp850);
}

}  // namespace invoiceprint
