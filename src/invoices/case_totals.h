#pragma once

#include <string>
#include <utility>
#include <vector>

#include "invoices/order_lines.h"
#include "rt/core/value.h"

namespace invoices {

// A case's totals as its stored order lines (work area 3) make them, in the
// leading currency: the three invoice sections and the disbursements (the
// statement lines, section code "3").
struct CaseTotals {
  InvoiceSums invoice;
  double disbursements = 0;
};
CaseTotals storedTotals(double caseNumber);

// Keeps the case's stored totals equal to its stored lines: the fields that
// the settings values r_b_1, r_b_2, r_b_1h and r_b_2h name take totals I, II,
// III and the disbursements where they differ, under the record's lock and
// with the change recorded for the other sites. Every writer of a case's
// lines calls it once they are stored. `with`: fields written in the same
// change, whether or not a total changed. Work area 1 stays on its record.
void storeCaseTotals(double caseNumber, const std::vector<std::pair<std::string, rt::Value>>& with = {});

}  // namespace invoices
