#pragma once

#include <string>
#include <string_view>

#include "print/form_elements.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"

namespace print {

// The named values of one graphical form print: the answers of the prompt
// table with their defaults, the fixed texts and case values the form's
// expressions use, the totals, the current element and position. They live
// as long as the object; earlier values of the same names come back after.
class FormPrintValues {
 public:
  FormPrintValues();
  FormPrintValues(const FormPrintValues &) = delete;
  FormPrintValues &operator=(const FormPrintValues &) = delete;

  // Overwrites an existing value; a name no value bears yet lives for the
  // print.
  void assign(std::string_view name, rt::Value value);

  // nGS, nGSA, nGRS, nGRSA from the group subtotals and the case record, and
  // their twins in the second currency.
  void recomputeTotals();

 private:
  rt::Memvars::PrivateScope scope_;
};

// The current element's fields in cSeite, cNa, cPrompt, cText, nTFont,
// cBereich, cFeld and nFFont, for the form's expressions.
void noteElement(const FormElement &element);

// The case number of the case record in work area 1, six characters
// right-aligned; blanks while no case table is open there.
std::string caseNumberText();

// An amount as the forms print it: width 8, two decimals.
std::string amountText(double amount);

}  // namespace print
