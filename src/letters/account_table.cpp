/*
 * Makes part 6 of a letter together with the matching opening text. Tabelle reads the account,
 * publishes its sums with the dunning fee, and builds the table; the form then decides whether the
 * table or only the balance is returned, and which way the phrase in the opening text is turned.
 */
#include "letters/account.h"
#include "letters/dialog_values.h"
#include "letters/letter_parts.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace letters {

namespace {

using namespace rt::literals;

constexpr std::size_t kLabelWidth = 36;
constexpr int kAmountWidth = 10;

std::string row(std::string_view label, double amount) {
  return rt::padRight(label, kLabelWidth) + amountText(amount, kAmountWidth) + std::string(kCrlf);
}

// Only the amount column is ruled; the 36 label columns stay blank.
std::string rule(char c) { return std::string(kLabelWidth, ' ') + std::string(kAmountWidth, c); }

// Changes the first occurrence only, and returns the text as it was if there is none.
std::string replacedOnce(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  if (const std::size_t at = result.find(from); at != std::string::npos) result.replace(at, from.size(), to);
  return result;
}

}  // namespace

AccountTable Tabelle(PartSixForm form, std::string_view openingText) {
  const Account account = readAccount();
  const double fee = dunningFee();
  publishSums(account, fee);
  // Worked out as publishSums does for nGSum, so letter and dialog agree: 1730.30 - 1100.00 - 5.00
  // gives 625.30.
  const double balance = rt::toCents(account.balance() + fee);

  std::string table = row("unsere Rechnung über Leistungen I  "_cp850, account.sum(Section::I)) +
                      row("unsere Rechnung über Leistungen II "_cp850, account.sum(Section::II)) +
                      row("unsere Rechnung über Leistungen III"_cp850, account.sum(Section::III)) +
                      row("unsere Auslagen aus Fremdleistungen", account.sum(Section::Disbursements)) + rule('-') +
                      std::string(kCrlf) + row("Summe der Rechnungen               ", account.costs()) +
                      row("Bisher eingegangene Zahlungen  ", account.paid);
  // A negative fee gets its row too; only zero leaves it out.
  if (fee != 0) table += row("Gebühr für diese Mahnung  "_cp850, fee);
  table += rule('-') + std::string(kCrlf) + row("Noch offen stehender Restbetrag  ", balance) + rule('=');

  // Given in code page 850, so the opening text must hold the same bytes for the phrase to be
  // found.
  const std::string_view amountPhrase = "in Höhe von"_cp850;
  const std::string_view tablePhrase = "laut folgender Tabelle";
  if (form == PartSixForm::Table) return {table, replacedOnce(openingText, amountPhrase, tablePhrase)};
  return {amountText(balance, kAmountWidth) + " EUR", replacedOnce(openingText, tablePhrase, amountPhrase)};
}

}  // namespace letters
