#include <array>

#include "invoiceprint/invoiceprint.h"
#include "rt/core/codepage.h"

namespace invoiceprint {

using namespace rt::literals;

std::string BUCHST(std::string_view zahl) {
  static constexpr std::array<std::string_view, 10> kWords = {
      "null-", "eins-", "zwei-", "drei-", "vier-", "fünf-"_cp850, "sechs-", "sieben-", "acht-", "neun-",
  };
  std::string words = "***";
  for (char c : zahl)
    if (c >= '0' && c <= '9') words += kWords[static_cast<std::size_t>(c - '0')];
  // The hyphen of the last word, or one of the stars when there was none.
  words.pop_back();
  return words + "***";
}

}  // namespace invoiceprint
