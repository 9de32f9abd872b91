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

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with points between the thousands ("1.234.567"), or digits alone.
bool groupedDigits(std::string_view text) {
  std::size_t point = text.find('.');
  if (point == std::string_view::npos) return allDigits(text);
  if (point == 0 || point > 3 || !allDigits(text.substr(0, point))) return false;
  for (std::size_t start = point + 1;; start += 4) {
    if (text.size() < start + 3 || !allDigits(text.substr(start, 3))) return false;
    if (text.size() == start + 3) return true;
    if (text[start + 3] != '.') return false;
  }
}

std::string withDefaultWidth(const Number& number, int places) {
  std::string text = formatNumber(number.value, defaultWidth(Number{number.value, number.width, places}), places);
  if (number.width > 0 || text.empty() || text[0] != '*') return text;
  // A computed number longer than the default width keeps all its digits.
  std::string wide = trimLeft(formatNumber(number.value, kWidestNumber, places));
  return wide[0] == '*' ? text : wide;
}

}  // namespace

int toInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int defaultWidth(const Number& number) {
  if (number.width > 0) return number.width;
  int decimals = clampDecimals(number.decimals);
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
  std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first) + (negative ? 1 : 0), '0');
  if (negative) text[0] = '-';
  return text;
}

std::string strZero(const Number& number, std::optional<int> width, std::optional<int> decimals) {
  return zeroFilled(str(number, width, decimals));
}

Number val(std::string_view text) {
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

std::optional<Number> typedNumber(std::string_view text) {
  std::string_view body = text;
  while (!body.empty() && (body.front() == ' ' || body.front() == '\t')) body.remove_prefix(1);
  while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
  if (body.empty()) return Number{};
  std::string plain;
  if (body.front() == '-' || body.front() == '+') {
    plain += body.front();
    body.remove_prefix(1);
  }
  std::string_view whole = body;
  std::string_view fraction;
  bool separated = false;
  if (std::size_t comma = body.find(','); comma != std::string_view::npos) {
    whole = body.substr(0, comma);
    fraction = body.substr(comma + 1);
    separated = true;
    if (!groupedDigits(whole) || !allDigits(fraction)) return std::nullopt;
  } else if (std::count(body.begin(), body.end(), '.') > 1) {
    if (!groupedDigits(body)) return std::nullopt;
  } else if (std::size_t point = body.find('.'); point != std::string_view::npos) {
    whole = body.substr(0, point);
    fraction = body.substr(point + 1);
    separated = true;
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  } else if (!allDigits(body)) {
    return std::nullopt;
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  for (char c : whole)
    if (c != '.') plain += c;
  plain += '.';
  plain += fraction;
  // "-0" is 0, not a negative zero that prints with its sign.
  const double value = parseNumber(plain) + 0.0;
  return Number{value, 0, separated ? static_cast<int>(fraction.size()) : 0};
}

}  // namespace rt::expr
