#pragma once

#include <string>
#include <string_view>

#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace invoices {

// Which of the invoice's totals a line counts in, by its section code rn:
// Summe I for a code whose numeric value is below 2 (blank, "0", "1", "B"),
// but "A", which is Summe III; Summe II for a value of 2; none for the
// statement lines ("3") and anything above.
enum class Section { I, II, III, None };
Section sectionOf(std::string_view rn);

// The one-off invoice sorts its lines by their kind kennz: Summe I for a kind
// whose numeric value is below 2, Summe II for 2, none above; its section code
// follows, " " or "2".
Section kindSection(std::string_view kennz);
std::string kindSectionCode(std::string_view kennz);

// The section sums of the invoice lines in the leading currency.
struct InvoiceSums {
  double I = 0;
  double II = 0;
  double III = 0;

  double total() const { return rt::toCents(I + II + III); }
  void add(Section section, double amount);
};

// The section code a line takes from its article: "A" for group A with a
// number from 2800 to 2899, "2" for group E, K or Z above 2899, else blank.
std::string articleSection(std::string_view kennz, std::string_view artLei);

// The amount of the current line in the leading currency (the field b_g names).
double leadingAmount(const rt::db::WorkArea& lines);

// R3SatzLese: the values of every field of the current record of the
// selected work area, in field order.
rt::Array R3SatzLese();

// R3SatzEinfg: rewrites the scratch table of the selected work area (open
// exclusively) with a blank line in front of record `nRec` and one more at
// the end; lines marked deleted drop out. The table then stands on `nRec`.
void R3SatzEinfg(rt::db::RecNo nRec);

}  // namespace invoices
