/*
 * Supplies the builtins that turn numbers into text and back, round them and strip their sign. The
 * table pairs each name with its argument counts and functions; STR and STRZERO also bring ones
 * that append to a string in place.
 */
#include <algorithm>
#include <cmath>

#include "rt/expr/conversions.h"
#include "rt/expr/internal/functions.h"

namespace rt::expr {

namespace {

void appendText(Arguments a, std::string& text) {
  appendStr(text, numberArgument(a, 0, "STR"), optionalCount(a, 1, "STR"), optionalCount(a, 2, "STR"));
}

Value toText(Arguments a) {
  std::string text;
  appendText(a, text);
  return text;
}

Value toZeroText(Arguments a) {
  return strZero(numberArgument(a, 0, "STRZERO"), optionalCount(a, 1, "STRZERO"), optionalCount(a, 2, "STRZERO"));
}

void appendZeroText(std::string& text, const Number& number, std::optional<int> width, std::optional<int> decimals) {
  text += strZero(number, width, decimals);
}

Value fromText(Arguments a) { return val(textArgument(a, 0, "VAL")); }

// Cuts toward zero: -2.7 gives -2, shown without decimals.
Value integer(Arguments a) { return Value::number(std::trunc(numberArgument(a, 0, "INT").value), 0, 0); }

Value rounded(Arguments a) {
  double value = numberArgument(a, 0, "ROUND").value;
  int decimals = std::clamp(toInt(numberArgument(a, 1, "ROUND").value), -15, 15);
  // A count of -2 rounds before the point, so the shown decimals are held at 0.
  return Value::number(roundHalfAway(value, decimals), 0, std::max(decimals, 0));
}

Value absolute(Arguments a) {
  // Works on a copy and changes the value alone, so width and decimals stay.
  Number n = numberArgument(a, 0, "ABS");
  n.value = std::fabs(n.value);
  return n;
}

constexpr Builtin kFunctions[] = {
    {"STR", 1, 3, toText, appendText, appendStr},
    {"STRZERO", 1, 3, toZeroText, nullptr, appendZeroText},
    {"VAL", 1, 1, fromText},
    {"INT", 1, 1, integer},
    {"ROUND", 2, 2, rounded},
    {"ABS", 1, 1, absolute},
};

}  // namespace

std::span<const Builtin> numberFunctions() { return kFunctions; }

}  // namespace rt::expr
