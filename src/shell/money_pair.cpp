/*
 * Keeps the DM and EUR side of an amount together by the settings' leading currency and factor.
 * The functions on a MoneyPair only calculate and return a new pair; EURODRBU() writes both sides
 * into the current record. A factor of 0 stands for "no conversion" throughout and is checked
 * before each division.
 */
#include "shell/money_pair.h"

#include <cmath>

#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"

namespace shell {

namespace {

// What binary fractions add to a difference of whole cents.
constexpr double kNoise = 1e-9;

}  // namespace

bool dmLeads() { return settingText(var::xdmeu).starts_with("D"); }

bool outOfStep(MoneyPair pair, double factor) {
  // Without kNoise a whole cent could count as more: with a factor of 2, DM 2.00 and EUR 0.99
  // differ by 1 - 0.99, which in binary comes out slightly above 0.01.
  return factor != 0 && std::abs(pair.dm / factor - pair.eur) > 0.01 + kNoise;
}

MoneyPair filled(MoneyPair pair, double factor) {
  // By a factor of 2, EUR 5 alone gives DM 10. A pair of two zeros stays zero, and so does the DM
  // side when the factor is 0.
  if (pair.dm == 0) pair.dm = rt::toCents(pair.eur * factor);
  if (pair.eur == 0 && factor != 0) pair.eur = rt::toCents(pair.dm / factor);
  return pair;
}

double conversionFactor() {
  // A missing variable and one that holds no number both count as 0.
  const rt::Value* factor = rt::memvars().find(var::xfaktor);
  return factor != nullptr && factor->isNumber() ? factor->num() : 0;
}

MoneyPair inStep(MoneyPair pair, bool dmLeading, double factor) {
  if (!outOfStep(pair, factor)) return pair;
  if (dmLeading)
    pair.eur = rt::toCents(pair.dm / factor);
  else
    pair.dm = rt::toCents(pair.eur * factor);
  return pair;
}

MoneyPair inStep(MoneyPair pair) { return inStep(pair, dmLeads(), conversionFactor()); }

void EURODRBU(double balance) {
  rt::db::WorkArea& day = rt::db::current();
  const bool dm = dmLeads();
  const char* leading = dm ? "BETRAG" : "BETRAGEU";
  // Has to come before the read below, which takes the value back as the field rounded it.
  day.put(leading, balance);
  const double factor = conversionFactor();
  if (factor == 0) return;
  // From the leading side as the field holds it, rounded to its cents.
  const double stored = day.get(leading).num();
  day.put(dm ? "BETRAGEU" : "BETRAG", rt::toCents(dm ? stored / factor : stored * factor));
}

}  // namespace shell
