/*
 * Adds up the account of one case. readAccount takes the case number from the case work area,
 * walks the order lines and then the insurance lines, and keeps the sums as it goes. The Account
 * methods work out invoices, costs and balance from those stored sums, not from the lines, and
 * publishSums hands the results on as named values. The settings in force at the call decide which
 * amount fields are read.
 */
#include "letters/account.h"

#include "print/form_values.h"
#include "print/list_line.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

// The field a settings value names, as the settings loader set it for the leading currency.
std::string fieldNamed(std::string_view setting) { return rt::trim(shell::settingText(setting)); }

// Calls `visit` on each line of the case in `area`, seeking the case-number text.
template <class Visit>
void eachLineOfCase(int area, double caseNumber, Visit visit) {
  rt::db::WorkArea& lines = rt::db::area(area);
  // The seek goes by text but the loop compares numbers, so both must mean the same case;
  // otherwise the loop ends at once and nothing is visited. The first line of another case also
  // ends it, so a case's lines must stand together in the area's order.
  lines.seek(rt::Value(print::caseNumberText()), false);
  for (; !lines.eof() && lines.get("auftrnr").num() == caseNumber; lines.skip()) visit(lines);
}

}  // namespace

double Account::invoiced() const { return rt::toCents(sum(Section::I) + sum(Section::II) + sum(Section::III)); }

double Account::costs() const { return rt::toCents(invoiced() + sum(Section::Disbursements)); }

double Account::balance() const { return rt::toCents(costs() - paid); }

std::optional<Section> sectionOf(std::string_view rn) {
  // Tested before the number is taken: a letter counts as 0, so "A" would otherwise land in
  // section I, as "B" does.
  if (rn == "A") return Section::III;
  const double value = rt::expr::val(rn).value;
  if (value < 2) return Section::I;
  if (value == 2) return Section::II;
  if (value == 3) return Section::Disbursements;
  return std::nullopt;
}

Account readAccount() {
  const double caseNumber = rt::db::area(tables::kCaseArea).get("auftrnr").num();
  const std::string amount = fieldNamed("b_g");
  Account account;
  eachLineOfCase(tables::kOrderLineArea, caseNumber, [&](const rt::db::WorkArea& lines) {
    const std::optional<Section> section = sectionOf(lines.get("rn").text());
    // A line without a section is left out of both the list and the sums, which keeps the two in
    // step.
    if (!section) return;
    const char* textField = *section == Section::Disbursements ? "bezeichf1" : "bezeich";
    OrderLine line{*section, lines.get("zugr_z_st").text(), rt::trim(lines.get(textField).text()),
                   lines.get(amount).num()};
    double& sum = account.sums[static_cast<std::size_t>(line.section)];
    // Rounding after each addition stops binary remainders from piling up: 0.1 + 0.2 is kept as
    // 0.30.
    sum = rt::toCents(sum + line.amount);
    account.lines.push_back(std::move(line));
  });
  const std::string policy = fieldNamed("p_b_g");
  const std::string paid = fieldNamed("b_b_g");
  eachLineOfCase(tables::kInsuranceLineArea, caseNumber, [&](const rt::db::WorkArea& insurances) {
    InsuranceLine line{insurances.get("name1").text(), insurances.get("erf_datum").date(),
                       insurances.get(policy).num(),   insurances.get("bez_am").date(),
                       insurances.get(paid).num(),     insurances.get("bb").text()};
    account.paid = rt::toCents(account.paid + line.paid);
    account.insurances.push_back(std::move(line));
  });
  return account;
}

void publishSums(const Account& account, double fee) {
  rt::Memvars& values = rt::memvars();
  values.set("nSummeI", account.sum(Section::I));
  values.set("nSummeII", account.sum(Section::II));
  values.set("nASum", account.sum(Section::Disbursements));
  values.set("nSumme", account.invoiced());
  values.set("nVSum", account.paid);
  values.set("nGSum", rt::toCents(account.balance() + fee));
}

std::string amountText(double value, int width) { return print::figureText(value, width); }

}  // namespace letters
