/*
 * Asks the clerk for printer, date, text choice and number of copies, stores the run's lines and
 * prints them as an invoice. printInvoice drives this: the answers gather in one InvoiceAnswers,
 * and after a successful store it hands over to the sectioned print or to RECHDR. RECHDR lays out
 * the page itself: printLines walks the table held in memory and returns its sums in a Walk, from
 * which the subtotals, the total and the VAT rows below the lines are printed.
 */
#include <string>
#include <vector>

#include "invoiceprint/invoiceprint.h"
#include "print/list_line.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_questions.h"
#include "print/vat_shares.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/print_page.h"
#include "textmode/invoicing/internal/prints.h"
#include "textmode/invoicing/internal/sections.h"
#include "textmode/invoicing/internal/value_names.h"

namespace invoicing {

using print::Sage;

namespace {

constexpr int kFirstLineRow = 18;
constexpr int kClosingTextRow = 30;
constexpr int kVatRow = 40;

std::string str(double amount, int width) { return print::figureText(amount, width); }

// Running sums of the walk: sbetr over all lines, grsu over the group being printed, grsu1 the sum
// last printed as a subtotal, 0 while there was none. own and other tell whether lines of kind "1"
// and of a different kind occurred.
struct Walk {
  double sbetr = 0;
  double grsu = 0;
  double grsu1 = 0;
  // The VAT the lines so far contain.
  print::VatShares vat;
  bool own = false;
  bool other = false;
};

// The lines grouped by their kind, a subtotal with the VAT so far where a
// group with a positive sum ends.
Walk printLines(PrintRows& rows, const std::string& currency) {
  Walk walk;
  std::string group;
  for (int n = 1; n <= kLines && !lineEmpty(n); ++n) {
    const std::string text = line(n);
    const std::string kind = columns(text, 71, 71);
    (kind == "1" ? walk.own : walk.other) = true;
    // The first line opens the first group, so no subtotal can stand above it.
    if (n == 1) group = kind;
    if (kind != group) {
      group = kind;
      // Lines of 100 and 50 with kind "1", then 30 with kind "2", print 150.00 before the third
      // line, leave 150 in grsu1 and end with 30 in grsu. A group that sums to zero or less leaves
      // grsu1 as it was.
      if (walk.grsu > 0) {
        Sage(rows.row(), 63, "-------");
        const int row = rows.next();
        // The VAT covers the lines from the top down to here, not just this group, because
        // walk.vat is not reset between groups.
        Sage(row, 5, "Zwischensumme ( incl. " + currency + str(walk.vat.atFullRate(), 7) + " MWST)");
        Sage(row, 57, str(walk.grsu, 8));
        walk.grsu1 = walk.grsu;
        rows.next();
      }
      walk.grsu = 0;
    }
    const double amount = amountIn(text, 62);
    Sage(rows.row(), 12, columns(text, 16, 60));
    labelledAmount(rows.row(), 59, currency, 62, 8, amount);
    rows.next();
    // Rounded after each addition, so that binary fractions cannot pile up over the lines.
    walk.sbetr = rt::toCents(walk.sbetr + amount);
    walk.grsu = rt::toCents(walk.grsu + amount);
    walk.vat.add(columns(text, 72, 72), amount);
  }
  return walk;
}

}  // namespace

// The closing texts and the currency label are fetched once, ahead of the copies. Whatever counts
// rows or sums is created inside the callback, so each call starts at the first line row with sums
// of zero.
void RECHDR(const EditorRun& run, const InvoiceAnswers& answers) {
  const PrinterCodes codes = printerCodes(answers.edrucker);
  std::vector<std::string> texts;
  if (answers.textjn == "j" || answers.textjn == "J")
    texts = standardTexts({"rtext1", "rtext2", "rtext3", "rtext4", "rtext5", "rtext6", "rtext7", "rtext8", "rtext9"});
  const std::string currency = print::textValue(var::w_g, "");
  static_cast<void>(printCopies(answers.anz, [&] {
    rt::db::select(tables::kCaseArea);
    static_cast<void>(rt::db::current().seek(rt::Value(run.auf)));
    printAddress();
    Sage(12, 67, answers.zdate);
    Sage(14, 8, codes.bold12 + std::string(30, ' ') + deceased());
    Sage(15, 8, codes.normal + " ");
    PrintRows rows(kFirstLineRow);
    const Walk walk = printLines(rows, currency);
    Sage(rows.row(), 62, "--------");
    // Group sums are repeated here only when both kinds occur: the last group's, then the subtotal
    // printed last. With 100 and 50 followed by 30 these are 30.00 and 150.00, and the total below
    // is 180.00.
    const bool bothKinds = walk.own && walk.other;
    if (bothKinds) {
      const int row = rows.next();
      Sage(row, 5, "Zwischensumme");
      Sage(row, 63, str(walk.grsu, 8));
      rows.next();
      if (walk.grsu1 != 0) {
        Sage(rows.row(), 63, str(walk.grsu1, 8));
        Sage(rows.next(), 62, "--------");
        rows.next();
      }
    }
    const int totalRow = rows.next();
    Sage(totalRow, 45, "Gesamtsumme:");
    labelledAmount(totalRow, 59, currency, 62, 8, walk.sbetr);
    Sage(rows.next(), 62, "========");
    if (!texts.empty()) {
      Sage(rows.follow(kClosingTextRow), 12, texts.front());
      for (std::size_t n = 1; n < texts.size(); ++n) Sage(rows.next(), 12, texts[n]);
    }
    // The VAT at each rate the lines bear, a row each.
    const std::vector<print::VatShares::Share> shares = walk.vat.shares();
    for (std::size_t n = 0; n < shares.size(); ++n) {
      const int row = n == 0 ? rows.follow(kVatRow) : rows.next();
      Sage(row, 30, rt::formatNumber(shares[n].rate, 2, 0));
      Sage(row, 36, str(shares[n].vat, 7));
    }
  }));
}

void printInvoice(EditorRun& run, bool sectioned) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  rt::db::select(tables::kCaseArea);
  InvoiceAnswers answers;
  answers.zdate = rt::today();
  Sage(1, 5, "Ausgabe-Drucker: Epson / HP (e/h)");
  console.addField(shell::bindText(answers.edrucker));
  Sage(3, 5, "Rechnungs-Datum ");
  console.addField({[&answers] { return rt::Value(answers.zdate); },
                    [&answers](const rt::Value& value) { answers.zdate = value.date(); }});
  Sage(5, 5, "Sarg-Programm-Text (j/n)");
  console.addField(shell::bindText(answers.textjn));
  Sage(7, 5, "Wie oft soll die Rechnung gedruckt werden ?");
  console.addField({[&answers] { return rt::Value(answers.anz); },
                    [&answers](const rt::Value& value) { answers.anz = value.num(); }});
  // The fields above only refer to answers; the clerk's input reaches it during this call, so
  // whatever depends on an answer has to come after it.
  console.read();
  // Lines that are not stored are not printed either.
  if (!store(run)) return;
  if (sectioned)
    invoiceprint::Rechdruni(run.auf, answers.edrucker, answers.zdate.text(), answers.textjn, answers.anz);
  else
    RECHDR(run, answers);
}

}  // namespace invoicing
