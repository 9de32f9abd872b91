#include "invoiceprint/internal/case_lines.h"
#include "invoiceprint/internal/cheque.h"
#include "invoiceprint/internal/value_names.h"
#include "invoices/case_totals.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

// The amounts of the case's records in `area`, through the field `field` names.
double sumOf(int area, std::string_view nr, const std::string& field) {
  const rt::db::WorkArea& lines = rt::db::area(area);
  double sum = 0;
  visitCaseLines(area, nr, [&] {
    if (lines.hasField(field)) sum = rt::toCents(sum + lines.get(field).num());
  });
  return sum;
}

}  // namespace

CaseBalance balanceOf(double invoiced, double paid) {
  const double owed = rt::toCents(invoiced);
  const double received = rt::toCents(paid);
  if (owed > received) return {0, "00000"};
  const double credit = rt::toCents(received - owed);
  return {credit, chequeFigure(credit)};
}

std::string chequeFigure(double amount) { return "**" + rt::trim(rt::formatNumber(amount, 10, 2)) + "**"; }

CaseBalance RECHNEN(std::string_view nr) {
  // Counted as the statement counts it, so that cheque and statement name one credit.
  const invoices::CaseTotals totals = invoices::storedTotals(rt::expr::val(nr).value);
  const double paid = sumOf(tables::kInsuranceLineArea, nr, rt::trim(shell::settingText(var::b_b_g)));
  return balanceOf(totals.invoice.total() + totals.disbursements, paid);
}

}  // namespace invoiceprint
