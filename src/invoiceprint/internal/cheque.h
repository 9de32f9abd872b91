#pragma once

#include <string>
#include <string_view>

namespace invoiceprint {

// The credit of a case for its cheque.
struct CaseBalance {
  // The credit, 0 when the case still owes.
  double xbetrag = 0;
  // "**1234.50**", or "00000" when there is no credit.
  std::string zbetrag;
};

// RECHNEN: the invoice lines of case `nr` (sections I, II and the statement
// lines) against the payments received on its insurance lines, in cents and
// in the leading currency. Moves the record pointers of work areas 3 and 2.
CaseBalance RECHNEN(std::string_view nr);

}  // namespace invoiceprint
