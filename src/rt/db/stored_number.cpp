/*
 * Converts between doubles and fixed-width decimal text by integer arithmetic on at most 15
 * digits, and hands what falls outside that to formatNumber or parseNumber. Both directions scale
 * by the same table of powers of ten, whose entries are exact doubles.
 */
#include "rt/db/stored_number.h"

#include <cmath>

#include "rt/core/number.h"

namespace rt::db {

namespace {

constexpr int kMaxDigits = 15;
constexpr double kPowersOfTen[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

std::string storedNumberText(double value, int width, int decimals) {
  // The negated comparison is also true for NaN, so it and the infinities leave here, before the
  // cast to an integer.
  if (width <= 0 || decimals < 0 || decimals > kMaxDigits || !(std::fabs(value) < kPowersOfTen[kMaxDigits]))
    return formatNumber(value, width, decimals);
  // Only when the value is the double nearest to a decimal with these
  // decimals is its text that decimal's digits; anything else needs rounding.
  double scaled = std::nearbyint(value * kPowersOfTen[decimals]);
  // 12.34 at two decimals scales to 1234 and divides back to 12.34; 1.005 scales to 100, gives 1
  // and goes to formatNumber.
  if (!(std::fabs(scaled) < kPowersOfTen[kMaxDigits]) || scaled / kPowersOfTen[decimals] != value)
    return formatNumber(value, width, decimals);
  auto digits = static_cast<unsigned long long>(std::fabs(scaled));
  // The longest text has 18 characters: sign, zero, point and 15 decimals.
  char buffer[kMaxDigits + 4];
  char* end = buffer + sizeof buffer;
  char* first = end;
  for (int place = 0; place < decimals; ++place, digits /= 10) *--first = static_cast<char>('0' + digits % 10);
  if (decimals > 0) *--first = '.';
  // Runs at least once, so 0.05 gets its zero before the point.
  do {
    *--first = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits > 0);
  if (scaled < 0) *--first = '-';
  auto length = static_cast<int>(end - first);
  if (length > width) return std::string(static_cast<std::size_t>(width), '*');
  std::string text(static_cast<std::size_t>(width - length), ' ');
  text.append(first, end);
  return text;
}

double storedNumberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned long long digits = 0;
  int significant = 0, decimals = 0;
  bool point = false, any = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      any = true;
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      // Leading zeros don't count, so digits stays below 10^16 and cannot overflow.
      if (digits > 0 && ++significant > kMaxDigits) return parseNumber(text);
      if (point && ++decimals > kMaxDigits) return parseNumber(text);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  // Both exact below 2^53, so the one rounding of the division is the decimal's.
  double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  // "-0.00" comes back as negative zero.
  return negative ? -value : value;
}

}  // namespace rt::db
