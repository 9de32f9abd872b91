/*
 * Turns numbers into text along two paths: with the comma switch on, amounts go through a picture,
 * otherwise through str with width and decimals. The currency variants wrap StrP and so follow the
 * switch too, while StrS and StrU bypass it. Switch, picture and label are looked up at every
 * call. KWert goes the other way, from text to number.
 */
#include "print/formatters.h"

#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/core/number.h"
#include "rt/expr/conversions.h"
#include "rt/expr/transform.h"

namespace print {

namespace {

std::string plain(double value, Places width, Places decimals) {
  return rt::expr::str(rt::Number{value}, width, decimals);
}

bool commaSwitch() { return textValue(var::cKomma, ".").starts_with(","); }

std::string pictured(double value) { return rt::expr::transform(value, textValue(var::cPicture, "@ 99,999.99")); }

std::string currency() { return textValue(var::w_g, "EUR"); }

}  // namespace

std::string StrP(double value, Places width, Places decimals) {
  return commaSwitch() ? pictured(value) : plain(value, width, decimals);
}

std::string StrL(double value, Places width, Places decimals) {
  // The default is settled before the switch is tested, because 0 decimals force the plain form
  // even with the switch on.
  int places = decimals.value_or(2);
  return rt::trimLeft(commaSwitch() && places != 0 ? pictured(value) : plain(value, width, places));
}

std::string StrPE(double value, Places width, Places decimals) {
  return StrP(value, width, decimals) + " " + currency();
}

std::string StrEP(double value, Places width, Places decimals) {
  return currency() + " " + StrP(value, width, decimals);
}

std::string StrS(double value, Places width, Places decimals) {
  return rt::expr::strZero(rt::Number{value}, width, decimals);
}

std::string StrU(double value, Places width, Places decimals) {
  if (value == 0) return {};
  return plain(value, width.value_or(5), decimals.value_or(2)) + " Uhr";
}

double KWert(const rt::Value& value) {
  if (value.isNumber()) return value.num();
  std::string text;
  if (value.isText()) {
    // Every point of a German number separates thousands.
    for (char c : value.text())
      if (c != '.') text += c;
  } else {
    return 0;
  }
  // Only the last comma becomes the decimal point: "1.234,56" is "1234,56" by now and turns into
  // "1234.56".
  if (std::size_t comma = text.rfind(','); comma != std::string::npos) text[comma] = '.';
  return rt::parseNumber(text);
}

}  // namespace print
