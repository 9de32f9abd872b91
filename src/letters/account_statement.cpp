/*
 * Builds the statement as one text of fixed-width lines. MahnTab2 reads the account once,
 * publishes its sums, then adds the sections in the order of kSections, the insurance lines and
 * the closing totals. The small helpers pad or cut each piece to its column, so the layout rests
 * on the width constants and on text with one byte per character.
 */
#include "letters/account.h"
#include "letters/letter_parts.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

using namespace rt::literals;

// A label of 56 and an amount of 10 fill the 66 columns. An order line takes 53 + 8 = 61, so its
// amount ends five columns left of the section totals.
constexpr std::size_t kWidth = 66;
constexpr std::size_t kLabelWidth = 56;
constexpr std::size_t kDetailWidth = 53;

struct SectionRow {
  Section section;
  std::string_view label;
  // The settings value naming the case field that keeps the total: the lines
  // as stored, unless the case came so from elsewhere.
  std::string_view storedTotal;
};

const SectionRow kSections[] = {
    {Section::I, "unsere Rechnung über Leistungen I  "_cp850, "r_b_1"},
    {Section::II, "unsere Rechnung über Leistungen II "_cp850, "r_b_2"},
    {Section::III, "unsere Rechnung über Leistungen III"_cp850, "r_b_1h"},
    {Section::Disbursements, "unsere Auslagen aus Fremdleistungen", "r_b_2h"},
};

// Cuts a longer text as well as filling a shorter one. It counts bytes, which is why labels with
// umlauts are given in code page 850.
std::string padded(std::string_view text, std::size_t width, char filler) {
  std::string result(text.substr(0, std::min(text.size(), width)));
  result.resize(width, filler);
  return result;
}

std::string line(std::string_view text) { return std::string(text) + std::string(kCrlf); }

std::string totalLine(std::string_view label, double amount) {
  return padded(label, kLabelWidth, ' ') + amountText(amount, 10);
}

// Day and month with their points; a date not given shows the points alone.
std::string dayAndMonth(const rt::Date& date) { return date.text().substr(0, 6); }

std::string sectionTotal(const SectionRow& row, double sum) {
  const double stored = rt::db::area(tables::kCaseArea).get(rt::trim(shell::settingText(row.storedTotal))).num();
  std::string text = padded(row.label, kLabelWidth, '_') + amountText(sum, 10);
  // Both sides are rounded to cents, so the exact comparison is sound. With 300.00 summed and
  // 250.00 stored, the line gains the stored figure in 15 columns and the mark.
  if (sum != rt::toCents(stored)) text += amountText(stored, 15) + "<-";
  return text;
}

}  // namespace

std::string MahnTab2() {
  const Account account = readAccount();
  // The zero fee makes nGSum the plain balance, replacing a value that Tabelle may have set
  // before.
  publishSums(account, 0);
  const std::string currency = shell::settingText("w_g");
  const std::string rule = std::string(kWidth, '-') + " ";

  std::string text = line(std::string(52, ' ') + "Rechnung JETZT: | ->letzter Druck hatte ") +
                     line(std::string(67, ' ') + "     eine andere Summe: <-");
  for (const SectionRow& row : kSections) {
    // The lines lie in the order they were read, so each section goes through the whole list to
    // pick out its own.
    for (const OrderLine& order : account.lines)
      if (order.section == row.section)
        text += line(padded(order.article + " " + order.text, kDetailWidth, '.') + amountText(order.amount, 8));
    text += line(sectionTotal(row, account.sum(row.section)));
  }
  text += line(rule) + line(totalLine("Summe der Rechnungen               ", account.costs())) +
          line(std::string(kWidth, ' ')) + line(padded("Versicherungen:", kWidth, ' ')) +
          line(padded("Name                          Erf-Dat   Pol-" + currency + "  bez.am    bez-" + currency, kWidth,
                      ' ')) +
          line(std::string(kWidth, '-'));
  // The columns 30 + 1 + 6 + 10 + 2 + 6 + 1 + 10 come to exactly 66, which puts the slot mark just
  // outside the rules.
  for (const InsuranceLine& insurance : account.insurances)
    text += line(padded(padded(insurance.insurer, 30, ' ') + " " + dayAndMonth(insurance.entered) +
                            amountText(insurance.policy, 10) + "  " + dayAndMonth(insurance.paidOn) + " " +
                            amountText(insurance.paid, 10),
                        kWidth, ' ') +
                 " -" + insurance.slot);
  // The closing rule has no line break after it.
  text += line(rule) + line(totalLine("Summe der Versicherungen/Zahlungen   ", account.paid)) + line(rule) +
          line(totalLine("Total-Saldo dieses Auftrages         ", account.balance())) + std::string(kWidth, '=');
  return text;
}

}  // namespace letters
