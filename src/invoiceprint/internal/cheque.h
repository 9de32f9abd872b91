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

// The credit when `paid` covers `invoiced`, each a sum to the cent.
CaseBalance balanceOf(double invoiced, double paid);

// RECHNEN: the invoice lines of case `nr` (sections I to III and the statement
// lines, as the statement counts them) against the payments received on its insurance lines, in cents and
// in the leading currency. Moves the record pointers of work areas 3 and 2.
CaseBalance RECHNEN(std::string_view nr);

// An amount as the cheque's figure, "**1234.50**".
std::string chequeFigure(double amount);

// The digits of an amount's whole units in words, "***eins-null-neun***",
// from the amount as its figure shows it.
std::string chequeWords(double amount);

}  // namespace invoiceprint
