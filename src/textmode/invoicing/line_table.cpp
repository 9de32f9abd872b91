/*
 * Holds the editor's lines as fixed-column texts in memory variables and converts them from
 * entries and stored order lines and back into DM and euro amounts. The columns are the contract:
 * lineFromEntry and lineFromStored have to place each value alike for a form, because storedPair,
 * the commands and the print read by position. The two forms share article, leading amount, kind,
 * VAT key and ttmm columns but keep the other currency's amount in different places.
 */
#include "textmode/invoicing/internal/line_table.h"

#include "print/screen_questions.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"

namespace invoicing {

namespace {

constexpr int kInvoiceWidth = 125;

std::string field(const rt::db::WorkArea& area, std::string_view name, std::size_t width) {
  return rt::padRight(area.get(name).text(), width);
}

}  // namespace

// Rounded first, since the rounded figure is what has to fit the eight columns: 99999.994 passes,
// 99999.996 becomes 100000.00 and is refused.
bool fitsLine(double amount) {
  const double cents = rt::toCents(amount);
  return cents >= kLowestAmount && cents <= kHighestAmount;
}

std::string lineName(int number) { return "t" + std::to_string(number); }

void createTable(int width) {
  for (int n = 1; n <= kLines; ++n) setLine(n, std::string(static_cast<std::size_t>(width), ' '));
}

// A missing or non-text variable reads as an empty text, so a table not yet created counts as
// empty.
std::string line(int number) {
  const rt::Value* value = rt::memvars().find(lineName(number));
  return value != nullptr && value->isText() ? value->text() : std::string();
}

void setLine(int number, std::string text) { rt::memvars().set(lineName(number), rt::Value(std::move(text))); }

// Shorter than a statement line, which is 131 long; that is enough because columns pads whatever a
// text lacks.
void blankLine(int number) { setLine(number, std::string(kInvoiceWidth, ' ')); }

bool lineEmpty(int number) { return rt::trim(line(number)).empty(); }

// Columns count from 1 and both ends are included; the result has the full width even past the end
// of the text. columns("ab", 2, 4) gives "b" and two blanks.
std::string columns(std::string_view text, int first, int last) {
  const auto from = static_cast<std::size_t>(first - 1);
  const auto width = static_cast<std::size_t>(last - first + 1);
  return rt::padRight(from < text.size() ? text.substr(from, width) : std::string_view(), width);
}

std::string amountText(double amount) { return rt::formatNumber(amount, 8, 2); }

double amountIn(std::string_view text, int first) { return rt::expr::val(columns(text, first, first + 7)).value; }

double leadingAmount(int number) { return amountIn(line(number), 62); }

// Both forms have the article in columns 4 to 9, the text from 16, the leading amount in 62 to 69,
// kind in 71, VAT key in 72 and ttmm in 120 to 123. The other amount starts at 75 in the one-line
// form and at 124 in the two-line form, where 75 to 89 hold the second text. From replaced come
// ttmm and, in the two-line form, the mark in column 14; an empty one gives blanks.
std::string lineFromEntry(int number, const Entry& entry, Form form, std::string_view replaced) {
  const std::string head = rt::formatNumber(number, 2, 0) + " " + rt::padRight(entry.article, 6);
  const std::string amount = amountText(entry.amount) + " " + rt::padRight(entry.kind, 1) + rt::padRight(entry.vat, 1);
  const std::string ttmm = columns(replaced, 120, 123);
  if (form == Form::OneLine)
    return head + std::string(6, ' ') + rt::padRight(entry.text, 45) + " " + amount + "  " + amountText(entry.other) +
           std::string(37, ' ') + ttmm;
  return head + std::string(4, ' ') + columns(replaced, 14, 14) + " " + rt::padRight(entry.text, 35) +
         std::string(11, ' ') + amount + "  " + rt::padRight(entry.text2, 15) + std::string(30, ' ') + ttmm +
         amountText(entry.other);
}

// The settings name the two amount fields, so the leading currency lands in column 62 whether DM
// or euro leads.
std::string lineFromStored(int number, const rt::db::WorkArea& lines, Form form) {
  const std::string lead = print::fieldNamedBy(shell::var::b_g);
  const std::string other = print::fieldNamedBy(shell::var::b_gh);
  const std::string head = rt::formatNumber(number, 2, 0) + " " + field(lines, "zugr_z_st", 6);
  const std::string amount =
      amountText(lines.get(lead).num()) + " " + field(lines, "kennz", 1) + field(lines, "mwst_schl", 1);
  if (form == Form::OneLine)
    return head + std::string(6, ' ') + field(lines, "bezeich", 45) + " " + amount + "  " +
           amountText(lines.get(other).num()) + std::string(37, ' ') + field(lines, "ttmm", 4);
  return head + std::string(4, ' ') + field(lines, "kzbez", 1) + " " + field(lines, "bezeichf1", 35) +
         std::string(11, ' ') + amount + "  " + field(lines, "bezeichf2", 15) + std::string(30, ' ') +
         field(lines, "ttmm", 4) + amountText(lines.get(other).num());
}

shell::MoneyPair storedPair(int number, Form form) {
  const std::string text = line(number);
  const double lead = amountIn(text, 62);
  return keptPair(lead, amountIn(text, form == Form::OneLine ? 75 : 124));
}

// Arguments come as leading and other, but a MoneyPair is ordered DM, then euro, hence the swap
// when the euro leads.
shell::MoneyPair keptPair(double lead, double other) {
  return shell::inStep(shell::dmLeads() ? shell::MoneyPair{lead, other} : shell::MoneyPair{other, lead});
}

// Counts up to the first empty line; lines after a gap would be left out.
int linesInUse() {
  int count = 0;
  while (count < kLines && !lineEmpty(count + 1)) ++count;
  return count;
}

}  // namespace invoicing
