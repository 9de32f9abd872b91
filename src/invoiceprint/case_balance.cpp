#include "invoiceprint/internal/case_lines.h"
#include "invoiceprint/internal/cheque.h"
#include "invoiceprint/internal/value_names.h"
#include "invoices/order_lines.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

// The amounts of the case's records in `area` that `counts`, through the field `field` names.
double sumOf(int area, std::string_view nr, const std::string& field, const LineTest& counts) {
  const rt::db::WorkArea& lines = rt::db::area(area);
  double sum = 0;
  visitCaseLines(area, nr, [&] {
    if (lines.hasField(field) && counts(lines)) sum = rt::toCents(sum + lines.get(field).num());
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
  // Summe I as the editor counts it, then section II and the statement lines; section III stays out.
  const double invoiced =
      sumOf(tables::kOrderLineArea, nr, rt::trim(shell::settingText(var::b_g)), [](const rt::db::WorkArea& line) {
        const std::string rn = line.get("rn").text();
        return invoices::sectionOf(rn) == invoices::Section::I || rn == "2" || rn == "3";
      });
  const double paid = sumOf(tables::kInsuranceLineArea, nr, rt::trim(shell::settingText(var::b_b_g)),
                            [](const rt::db::WorkArea&) { return true; });
  return balanceOf(invoiced, paid);
}

}  // namespace invoiceprint
