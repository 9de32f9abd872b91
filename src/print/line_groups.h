#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/form_elements.h"
#include "print/vat_shares.h"
#include "rt/printer/page_printer.h"

namespace print {

// A repeated group of a form: what the form printer collected, the closing
// element last.
struct LineGroup {
  std::vector<FormElement> members;
  // The closing element's kind: the group number "1" to "5", and in an "R"
  // group the line kind its lines must have.
  std::string kind;
  // The work area of the line table, as a number in text.
  std::string area;
  // The closing element's page code: "R" selects lines by kind and section
  // and sums the VAT, any other takes every line of the case.
  std::string seite;
};

// Prints the group once per line of the current case, one line below the
// other, each member's value in its value font, and returns the sum of the
// members' numeric values. Sets lFremd when an "R" group's table holds a line
// of kind "2" for the case, adds its lines to the copy's `vat` and sets nMSum
// to the VAT of the copy's full-rate lines so far.
double RepDruck1G(const LineGroup &group, int section, rt::printer::PagePrinter &page,
                  const std::vector<std::string> &fonts, VatShares &vat);

}  // namespace print
