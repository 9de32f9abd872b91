/*
 * Supplies the named values that a form's expressions read while a graphical form prints. They
 * live in the shared rt::memvars(), and the constructor declares them in a private scope that ends
 * with the object. recomputeTotals and noteElement write to those names, so they belong inside the
 * lifetime of a FormPrintValues. Totals combine the group subtotals held there with amounts from
 * the case record in its fixed work area.
 */
#include "print/form_values.h"

#include "print/print_values.h"
#include "print/value_names.h"
#include "print/vat_shares.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

// Declared for the forms; nothing computes them.
constexpr std::string_view kUnusedTotals[] = {"nS4h", "nS5h", "nSv", "nSvh", "nMSumh"};

// Declared with the object so that what noteElement writes to them goes away with the print.
constexpr std::string_view kScratch[] = {"cSeite", "cNa", "cPrompt", "cText", "cBereich", "cFeld", "cB", "cF"};

// The leading-currency totals and their second-currency twins.
constexpr std::pair<std::string_view, std::string_view> kTwins[] = {
    {"nGS", "nGSh"},   {"nGSA", "nGSAh"}, {"nGRS", "nGRSh"}, {"nGRSA", "nGRSAh"},
    {"nGSN", "nGSNh"}, {"nS1", "nS1h"},   {"nS2", "nS2h"},   {"nS3", "nS3h"},
};

// Null while no table is open there, so callers test the pointer before asking for a field.
rt::db::WorkArea *caseArea() {
  rt::db::WorkArea &area = rt::db::area(tables::kCaseArea);
  return area.isOpen() ? &area : nullptr;
}

// The case record's fields that r_b_0 to r_b_3 name; a name that is not
// declared, or names no field, adds nothing.
double storedSectionTotals() {
  rt::db::WorkArea *area = caseArea();
  double sum = 0;
  for (std::string_view name : {"r_b_0", "r_b_1", "r_b_2", "r_b_3"}) {
    // The variable holds the name of a field, not an amount; the amount is then read from the case
    // record under that name.
    std::string field = rt::trim(textValue(name, ""));
    if (!area || field.empty() || !area->hasField(field)) continue;
    rt::Value value = area->get(field);
    // Rounding after each addition keeps binary fractions from building up. A field that is not
    // numeric is passed over.
    if (value.isNumber()) sum = rt::toCents(sum + value.num());
  }
  return sum;
}

}  // namespace

FormPrintValues::FormPrintValues() : scope_(rt::memvars()) {
  scope_.declare(var::cAnz, "1");
  scope_.declare(var::cNt, "0");
  scope_.declare(var::cMwstjn, "n");
  scope_.declare(var::cHgwjn, "n");
  scope_.declare(var::cZweiseitjn, "n");
  scope_.declare(var::cFremd, std::string("In Ihrem Namen und für Ihre Rechnung vorgelegt:"_cp850));
  scope_.declare(var::lFremd, false);
  scope_.declare(var::cZwi, kVatSentence);
  scope_.declare(var::cHgw, "(Dieser Betrag entspricht");
  scope_.declare(var::cKlzu, ".)");
  // Read once, here: the case record must already be the right one when the object is made. The
  // factor in the next line is fixed in the same way.
  scope_.declare(var::cAuf, caseNumberText());
  scope_.declare(var::nF, numberValue(var::xfaktor));
  for (std::string_view name :
       {"nS1", "nS2", "nS3", "nS4", "nS5", "nMSum", "nZwiSumme", "nTFont", "nFFont", "nZei", "nSpa"})
    scope_.declare(name, 0);
  for (auto [total, twin] : kTwins) {
    scope_.declare(total, 0);
    scope_.declare(twin, 0);
  }
  for (std::string_view name : kUnusedTotals) scope_.declare(name, 0);
  for (std::string_view name : kScratch) scope_.declare(name, "");
  scope_.declare(var::aSchrift, rt::Value::array());
  // The page offsets of the printer-command table hold for this print only.
  scope_.declare(var::nPoffY, numberValue(var::nPoffY, 100));
  // The argument is worked out before the new value hides the earlier one, so the print starts
  // from the offset in force, or from 100 when there is none.
  scope_.declare(var::nPoffX, numberValue(var::nPoffX, 100));
}

void FormPrintValues::assign(std::string_view name, rt::Value value) {
  // Only a name that is new goes through scope_; an existing one is changed where it stands.
  if (rt::memvars().exists(name))
    rt::memvars().set(name, std::move(value));
  else
    scope_.declare(name, std::move(value));
}

void FormPrintValues::recomputeTotals() {
  auto total = [](std::string_view name) { return numberValue(name); };
  double sum = 0;
  for (std::string_view name : {"nS1", "nS2", "nS3", "nS4", "nS5"}) sum = rt::toCents(sum + total(name));
  setValue(var::nGS, sum);
  // The third subtotal is deducted, and the fourth and fifth do not enter: 100, 50 and 30 give
  // 120.
  setValue(var::nGSA, rt::toCents(total(var::nS1) + total(var::nS2) - total(var::nS3)));
  // These two start from the amounts stored in the case record, not from the sum of the subtotals;
  // only the deduction is shared.
  double stored = storedSectionTotals();
  setValue(var::nGRS, stored);
  setValue(var::nGRSA, rt::toCents(stored - total(var::nS3)));

  double factor = numberValue(var::xfaktor);
  bool leadingIsOld = textValue(var::xdmeu, "") == "D";
  // This runs last because the twins are converted from the totals set above. With factor 2, an
  // amount of 100 becomes 50 when xdmeu is "D" and 200 otherwise.
  for (auto [name, twin] : kTwins) {
    double value = total(name);
    // Without a factor there is no second currency to show, and no division by
    // zero.
    double converted = factor == 0 ? 0 : rt::toCents(leadingIsOld ? value / factor : value * factor);
    setValue(twin, converted);
  }
}

// Has to run again for each element before its expressions are evaluated, or they would see the
// previous element's fields.
void noteElement(const FormElement &element) {
  setValue(var::cSeite, element.seite);
  setValue(var::cNa, element.na);
  setValue(var::cPrompt, element.prompt);
  setValue(var::cText, element.text);
  setValue(var::nTFont, element.tfont);
  setValue(var::cBereich, element.bereich);
  setValue(var::cFeld, element.feld);
  setValue(var::nFFont, element.ffont);
}

std::string caseNumberText() {
  rt::db::WorkArea *area = caseArea();
  // Six blanks keep the width, so text placed behind the number does not move.
  if (!area || !area->hasField("auftrnr")) return std::string(6, ' ');
  rt::Value number = area->get("auftrnr");
  // The number 4711 becomes "  4711". A text is trimmed and right-aligned to the same width, and a
  // value of another type gives blanks.
  return number.isNumber() ? rt::expr::str(rt::Number{number.num()}, 6, 0)
                           : rt::padLeft(rt::trim(number.isText() ? number.text() : ""), 6);
}

// For example, 12.5 becomes "   12.50", so amounts below each other line up at the decimal point.
std::string amountText(double amount) { return rt::expr::str(rt::Number{amount}, 8, 2); }

}  // namespace print
