#include "rt/core/number.h"

#include <cmath>
#include <cstdio>

#include "rt/core/value.h"

namespace rt {

namespace {

// Decimals of up to 15 digits, nearly every stored amount and key, go straight
// from and to their digits; tables and index builds convert millions of them.
constexpr int kMaxDigits = 15;
constexpr double kPowersOfTen[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A row of asterisks the width long when the digits do not fit.
void appendRightAligned(std::string& text, std::string_view digits, int width) {
  auto room = static_cast<std::size_t>(width);
  if (digits.size() > room) {
    text.append(room, '*');
  } else {
    text.append(room - digits.size(), ' ');
    text.append(digits);
  }
}

// Only when the value is the double nearest to a decimal with these decimals
// is its text that decimal's digits; anything else needs rounding.
bool appendDecimal(double value, int width, int decimals, std::string& text) {
  if (width <= 0 || decimals < 0 || decimals > kMaxDigits || !(std::fabs(value) < kPowersOfTen[kMaxDigits]))
    return false;
  double scaled = std::nearbyint(value * kPowersOfTen[decimals]);
  // Whole numbers, most keys, are proven exact without a division.
  bool exact = decimals == 0 ? scaled == value : scaled / kPowersOfTen[decimals] == value;
  if (!(std::fabs(scaled) < kPowersOfTen[kMaxDigits]) || !exact) return false;
  auto digits = static_cast<unsigned long long>(std::fabs(scaled));
  char buffer[kMaxDigits + 4];
  char* end = buffer + sizeof buffer;
  char* first = end;
  for (int place = 0; place < decimals; ++place, digits /= 10) *--first = static_cast<char>('0' + digits % 10);
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits > 0);
  if (scaled < 0) *--first = '-';
  appendRightAligned(text, std::string_view(first, static_cast<std::size_t>(end - first)), width);
  return true;
}

}  // namespace

std::string formatNumber(double value, int width, int decimals) {
  std::string text;
  appendNumber(text, value, width, decimals);
  return text;
}

void appendNumber(std::string& text, double value, int width, int decimals) {
  if (appendDecimal(value, width, decimals, text) || width <= 0) return;
  if (decimals < 0) decimals = 0;
  double rounded = roundHalfAway(value, decimals);
  char buffer[512];
  int length = std::isfinite(rounded) ? std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded) : -1;
  // Infinite, or longer than any field could be: it cannot fit the width either.
  if (length < 0 || length >= static_cast<int>(sizeof buffer)) {
    text.append(static_cast<std::size_t>(width), '*');
    return;
  }
  std::string_view digits(buffer, static_cast<std::size_t>(length));
  // A rounded zero keeps no sign.
  if (digits.size() > 1 && digits[0] == '-' && digits.find_first_not_of("-0.") == std::string_view::npos)
    digits.remove_prefix(1);
  appendRightAligned(text, digits, width);
}

double toCents(double amount) {
  // No negative zero, which would print with its sign.
  return roundHalfAway(amount, 2) + 0.0;
}

double parseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t start = i;
  unsigned long long whole = 0;
  int significant = 0, decimals = 0;
  bool point = false, any = false, exact = true;
  for (; i < text.size() && exact; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      any = true;
      whole = whole * 10 + static_cast<unsigned>(c - '0');
      exact = (whole == 0 || ++significant <= kMaxDigits) && (!point || ++decimals <= kMaxDigits);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (exact) {
    if (!any) return 0;
    // Both exact below 2^53, so the one rounding of the division is the decimal's.
    double value = static_cast<double>(whole) / kPowersOfTen[decimals];
    return negative ? -value : value;
  }
  i = start;
  std::string digits;
  point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '.' && !point) {
      point = true;
      digits += c;
    } else {
      break;
    }
  }
  if (digits.empty() || digits == ".") return 0;
  double value = std::strtod(digits.c_str(), nullptr);
  return negative ? -value : value;
}

}  // namespace rt
