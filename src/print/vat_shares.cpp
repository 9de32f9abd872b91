/*
 * Sums gross amounts by VAT rate and works out the VAT they contain only when asked, so rounding
 * happens once on a total and not line by line. The rates are fixed at construction, whereas
 * keyHint reads the settings at each call.
 */
#include "print/vat_shares.h"

#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace print {

using namespace rt::literals;

// The gross is 100 + rate percent of the net: 1597.06 / 119 * 19 gives 254.99.
double vatContained(double gross, double rate) { return rt::toCents(gross / (100 + rate) * rate); }

VatShares::VatShares() : VatShares(numberValue(var::zschl_voll), numberValue(var::zschl_halb)) {}

VatShares::VatShares(double fullRate, double reducedRate) : full_{fullRate}, reduced_{reducedRate} {}

void VatShares::add(std::string_view vatKey, double gross) {
  // Only the key's first character counts; an empty key matches neither rate.
  Rate* rate = vatKey.starts_with('3') ? &full_ : vatKey.starts_with('2') ? &reduced_ : nullptr;
  if (rate == nullptr) return;
  // Rounding each sum to cents keeps binary fractions from piling up over many lines.
  rate->gross = rt::toCents(rate->gross + gross);
  // Set apart from the sum, so a rate whose lines cancel out to 0 is still listed.
  rate->borne = true;
}

std::vector<VatShares::Share> VatShares::shares() const {
  std::vector<Share> shares;
  for (const Rate* rate : {&full_, &reduced_})
    if (rate->borne) shares.push_back({rate->rate, vatContained(rate->gross, rate->rate)});
  return shares;
}

double VatShares::atFullRate() const { return vatContained(full_.gross, full_.rate); }

std::string VatShares::rateText(double rate) {
  std::string text = rt::trim(rt::formatNumber(rate, 10, 2));
  while (text.ends_with('0')) text.pop_back();
  // The zeros go first and stop at the point, so "10.00" becomes "10." and then "10", with its own
  // zero kept.
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::string VatShares::keyHint() {
  return std::string("2 für "_cp850) + rateText(numberValue(var::zschl_halb)) + std::string("% / 3 für "_cp850) +
         rateText(numberValue(var::zschl_voll)) + "%";
}

}  // namespace print
