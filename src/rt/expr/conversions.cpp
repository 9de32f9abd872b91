/*
 * Numbers become text here and text becomes numbers. str and strZero both go through appendStr,
 * which clamps the decimals and then either uses the given width or lets withDefaultWidth choose
 * one. An asterisk in the first place is the sign of an overflow that the steps pass between them.
 */
#include "rt/expr/conversions.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "rt/core/number.h"

namespace rt::expr {

namespace {

// More decimals than a double holds only print noise.
constexpr int kMaxDecimals = 15;

// Room for every finite double with all its decimals.
constexpr int kWidestNumber = 400;

int clampDecimals(int decimals) { return std::clamp(decimals, 0, kMaxDecimals); }

std::string withDefaultWidth(const Number& number, int places) {
  // 12345678901 has eleven digits and overflows the default ten, so it is formatted again at 400
  // and trimmed. A number that carries a width keeps its asterisks.
  std::string text = formatNumber(number.value, defaultWidth(Number{number.value, number.width, places}), places);
  if (number.width > 0 || text.empty() || text[0] != '*') return text;
  // A computed number longer than the default width keeps all its digits.
  std::string wide = trimLeft(formatNumber(number.value, kWidestNumber, places));
  return wide[0] == '*' ? text : wide;
}

}  // namespace

int toInt(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int defaultWidth(const Number& number) {
  if (number.width > 0) return number.width;
  int decimals = clampDecimals(number.decimals);
  // Two decimals give 10 + 2 + 1 = 13 places, the extra one for the point.
  return kDefaultNumberWidth + (decimals > 0 ? decimals + 1 : 0);
}

std::string str(const Number& number, std::optional<int> width, std::optional<int> decimals) {
  std::string text;
  appendStr(text, number, width, decimals);
  return text;
}

void appendStr(std::string& text, const Number& number, std::optional<int> width, std::optional<int> decimals) {
  int places = clampDecimals(decimals.value_or(width ? 0 : number.decimals));
  if (width)
    appendNumber(text, number.value, std::clamp(*width, 0, kMaxTextLength), places);
  else
    text += withDefaultWidth(number, places);
}

std::string zeroFilled(std::string text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos || first == 0 || text[first] == '*') return text;
  bool negative = text[first] == '-';
  // The fill also covers the minus, which is then put in front: "  -12" becomes "00012", then
  // "-0012".
  std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first) + (negative ? 1 : 0), '0');
  if (negative) text[0] = '-';
  return text;
}

std::string strZero(const Number& number, std::optional<int> width, std::optional<int> decimals) {
  return zeroFilled(str(number, width, decimals));
}

Number val(std::string_view text) {
  // The value comes from parseNumber; the scan below just counts decimals, so "12.50" gives 2 and
  // "1.2.3" stops at the second point with 1.
  Number number{parseNumber(text)};
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return number;
  if (text[i] == '-' || text[i] == '+') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    std::size_t start = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    number.decimals = static_cast<int>(i - start);
  }
  return number;
}

}  // namespace rt::expr
