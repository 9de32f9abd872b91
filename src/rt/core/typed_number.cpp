/*
 * Turns typed text into a number or a fault, and a fault into a German message. The reader first
 * decides what a comma or point means, splitting the text into a whole part and a fraction; it
 * then checks the fraction against the field, rebuilds a plain text with a point for parseNumber,
 * and last checks the width. A refusal is worded from the typed text and the field, which the
 * caller passes again beside the reading.
 */
#include "rt/core/typed_number.h"

#include <algorithm>

#include "rt/core/number.h"

namespace rt {

namespace {

// True for empty text too, so ",75" and "3," pass with one side missing; readTypedNumber itself
// refuses a lone "," or sign.
bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits alone, or groups of three after a first group of one to three that
// does not begin with 0 ("1.234.567").
bool groupedDigits(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return allDigits(text);
  if (point == 0 || point > 3 || text[0] == '0' || !allDigits(text.substr(0, point))) return false;
  // Each turn takes three digits and then wants the end or a point: in "1.234.567" start is 2,
  // then 6, and the end at 9 accepts it.
  for (std::size_t start = point + 1;; start += 4) {
    if (text.size() < start + 3 || !allDigits(text.substr(start, 3))) return false;
    if (text.size() == start + 3) return true;
    if (text[start + 3] != '.') return false;
  }
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

TypedNumber fault(NumberFault why) { return {0, 0, why}; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

TypedNumber readTypedNumber(std::string_view text, NumberField field) {
  std::string_view body = trimmed(text);
  if (body.empty()) return {};
  std::string plain;
  if (body.front() == '-' || body.front() == '+') {
    plain += body.front();
    body.remove_prefix(1);
  }
  std::string_view whole = body;
  std::string_view fraction;
  if (const std::size_t comma = body.find(','); comma != std::string_view::npos) {
    whole = body.substr(0, comma);
    fraction = body.substr(comma + 1);
    if (!groupedDigits(whole) || !allDigits(fraction)) return fault(NumberFault::NoNumber);
  } else if (std::count(body.begin(), body.end(), '.') > 1) {
    if (!groupedDigits(body)) return fault(NumberFault::NoNumber);
  } else if (const std::size_t point = body.find('.'); point != std::string_view::npos) {
    // A field of three decimals shows them after a point; there it cannot group.
    const bool mayGroup = field.decimals < 3 && body.size() - point == 4;
    // "1.234" groups and keeps its point in whole until the copy below drops it; "0.125" and
    // "1234.567" fail the grouping and are split at the point.
    if (!(mayGroup && groupedDigits(body))) {
      whole = body.substr(0, point);
      fraction = body.substr(point + 1);
      if (!allDigits(whole) || !allDigits(fraction)) return fault(NumberFault::NoNumber);
    }
  } else if (!allDigits(body)) {
    return fault(NumberFault::NoNumber);
  }
  if (whole.empty() && fraction.empty()) return fault(NumberFault::NoNumber);
  // Only the check disregards trailing zeros: "12,500" passes for two decimals, yet the reading
  // still reports three.
  std::string_view significant = fraction;
  while (!significant.empty() && significant.back() == '0') significant.remove_suffix(1);
  if (field.decimals >= 0 && static_cast<int>(significant.size()) > field.decimals)
    return fault(NumberFault::TooManyDecimals);
  for (char c : whole)
    if (c != '.') plain += c;
  plain += '.';
  plain += fraction;
  // "-0" is 0, not a negative zero that prints with its sign.
  const double value = parseNumber(plain) + 0.0;
  const int decimals = static_cast<int>(fraction.size());
  // An asterisk from formatNumber is taken to mean that the number does not fit. A field open to
  // any decimals is tried with those typed.
  if (field.width > 0 &&
      formatNumber(value, field.width, field.decimals >= 0 ? field.decimals : decimals).find('*') != std::string::npos)
    return fault(NumberFault::TooWide);
  return {value, decimals, NumberFault::None};
}

std::string numberRefusal(const TypedNumber& reading, std::string_view typed, std::string_view fieldName,
                          NumberField field) {
  const std::string shown =
      (fieldName.empty() ? std::string() : std::string(fieldName) + ": ") + quoted(trimmed(typed));
  switch (reading.fault) {
    case NumberFault::None: return {};
    case NumberFault::NoNumber: return shown + " ist keine Zahl.";
    case NumberFault::TooManyDecimals:
      // Short enough to stand in a text frame's head.
      if (field.decimals <= 0) return shown + " ist keine ganze Zahl.";
      [[fallthrough]];
    case NumberFault::TooWide:
      return shown + " hat mehr als " + numberPlaces(reading.fault, field, trimmed(typed).starts_with('-')) + ".";
  }
  return {};
}

std::string numberPlaces(NumberFault fault, NumberField field, bool negative) {
  if (fault == NumberFault::TooManyDecimals)
    return std::to_string(field.decimals) + (field.decimals == 1 ? " Nachkommastelle" : " Nachkommastellen");
  const int decimals = std::max(field.decimals, 0);
  // The point and the sign use up width: 8 with 2 decimals leaves 5 places, or 4 for a negative
  // number.
  const int places = field.width - (decimals > 0 ? decimals + 1 : 0) - (negative ? 1 : 0);
  return std::to_string(places) + (decimals > 0 ? " Vorkommastelle" : " Stelle") + (places == 1 ? "" : "n");
}

}  // namespace rt
