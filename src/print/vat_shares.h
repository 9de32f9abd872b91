#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace print {

// How the system says that an invoice's total contains the VAT.
inline constexpr std::string_view kVatSentence = "Im Rechnungsbetrag ist die gesetzliche Mehrwertsteuer";

// The VAT a gross amount contains at `rate` percent, to the cent.
double vatContained(double gross, double rate);

// The VAT contained in an invoice's lines, by the rate each line's VAT key
// names: "3" the full rate zschl_voll, "2" the reduced rate zschl_halb. A line
// with any other key, a disbursement passed through, bears none. Each rate's
// VAT is taken from the gross total of its lines, so that it is what the
// customer works out from the invoice.
class VatShares {
 public:
  // The rates as the settings hold them now.
  VatShares();
  VatShares(double fullRate, double reducedRate);

  void add(std::string_view vatKey, double gross);

  struct Share {
    double rate = 0;
    double vat = 0;
  };
  // One for each rate that a line bears, the full rate first.
  std::vector<Share> shares() const;
  // The VAT of the full-rate lines added so far; 0 when there are none.
  double atFullRate() const;

  // A rate as the invoice names it: "19", "7.5".
  static std::string rateText(double rate);
  // What the VAT keys stand for at the installation's rates now: "2 für 7% / 3 für 19%".
  static std::string keyHint();

 private:
  struct Rate {
    double rate = 0;
    double gross = 0;
    bool borne = false;
  };
  Rate full_;
  Rate reduced_;
};

}  // namespace print
