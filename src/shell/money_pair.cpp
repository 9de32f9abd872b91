#include "shell/money_pair.h"

#include <cmath>

#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"

namespace shell {

namespace {

// What binary fractions add to a difference of whole cents.
constexpr double kNoise = 1e-9;

double factorSetting() {
  const rt::Value* factor = rt::memvars().find(var::xfaktor);
  return factor != nullptr && factor->isNumber() ? factor->num() : 0;
}

}  // namespace

bool dmLeads() { return settingText(var::xdmeu).starts_with("D"); }

MoneyPair inStep(MoneyPair pair, bool dmLeading, double factor) {
  if (factor == 0) return pair;
  const double apart = pair.dm / factor - pair.eur;
  if (std::abs(apart) <= 0.01 + kNoise) return pair;
  if (dmLeading)
    pair.eur = rt::roundHalfAway(pair.dm / factor, 2);
  else
    pair.dm = rt::roundHalfAway(pair.eur * factor, 2);
  return pair;
}

MoneyPair inStep(MoneyPair pair) { return inStep(pair, dmLeads(), factorSetting()); }

void EURODRBU(double balance) {
  rt::db::WorkArea& day = rt::db::current();
  const bool dm = dmLeads();
  const char* leading = dm ? "BETRAG" : "BETRAGEU";
  day.put(leading, balance);
  const double factor = factorSetting();
  if (factor == 0) return;
  // From the leading side as the field holds it, rounded to its cents.
  const double stored = day.get(leading).num();
  day.put(dm ? "BETRAGEU" : "BETRAG", rt::roundHalfAway(dm ? stored / factor : stored * factor, 2));
}

}  // namespace shell
