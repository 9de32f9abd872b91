#pragma once

namespace shell {

// The two sides of an amount stored in both currencies.
struct MoneyPair {
  double dm = 0;
  double eur = 0;
  bool operator==(const MoneyPair&) const = default;
};

// Whether the DM leads (xdmeu begins with "D"); otherwise the euro does.
bool dmLeads();

// Keeps the other side of a pair in step with the leading side: it stays
// while the two are at most 0.01 EUR apart, else it becomes the leading side
// converted by `factor` (DM per EUR), rounded to cents with halves away from
// zero. A factor of 0 converts nothing, so the pair stays as it is.
MoneyPair inStep(MoneyPair pair, bool dmLeading, double factor);
// By the leading currency and the factor xfaktor of the settings.
MoneyPair inStep(MoneyPair pair);

// The two sides more than 0.01 EUR apart by `factor`; by a factor of 0 no
// pair is.
bool outOfStep(MoneyPair pair, double factor);
// A side of 0 filled from the other by `factor` (the DM side first), rounded
// to cents with halves away from zero; by a factor of 0 an EUR side of 0 stays.
MoneyPair filled(MoneyPair pair, double factor);
// The factor xfaktor of the settings; 0 before they are loaded.
double conversionFactor();

// EURODRBU: a day's closing balance in the leading currency into both sides
// of the daily-balance record current in the current work area, which the
// caller holds locked: the leading side as it is, the other side converted
// from it by xfaktor and rounded to cents. A factor of 0 converts nothing: the
// other side stays as it was.
void EURODRBU(double balance);

}  // namespace shell
