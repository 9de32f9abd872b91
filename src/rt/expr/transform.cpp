/*
 * Writes a value as text under a picture. transform() has parse() split the picture into function
 * letters and a layout, then picks the writer by the type of the value. Numbers and texts walk
 * through the layout character by character, filling its places and copying the rest; dates and
 * logical values ignore the picture.
 */
#include "rt/expr/transform.h"

#include <algorithm>

#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/expr/conversions.h"

namespace rt::expr {

namespace {

// layout is a view into the caller's picture, which must outlive this.
struct Picture {
  bool upperCase = false;
  bool zeroFill = false;
  bool fixedAmount = false;
  std::string_view layout;
};

Picture parse(std::string_view picture) {
  Picture result;
  result.layout = picture;
  if (picture.empty() || picture[0] != '@') return result;
  std::size_t end = picture.find(' ');
  // A leading '@' opens the function letters, which run to the first blank, in either case. In "@L
  // 9999" they are "L" and the layout is "9999"; in "@L" alone the layout stays empty.
  std::string functions = upper(picture.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
  result.upperCase = functions.find('!') != std::string::npos;
  result.zeroFill = functions.find('L') != std::string::npos;
  result.fixedAmount = functions.find('N') != std::string::npos;
  result.layout = end == std::string_view::npos ? std::string_view{} : picture.substr(end + 1);
  return result;
}

bool isDigitPlace(char c) { return c == '9' || c == '#'; }

std::string number(const Number& n, const Picture& picture) {
  if (picture.layout.empty()) {
    // Without a layout, N gives a fixed width of 8 with two decimals; otherwise the number is
    // written in its own format.
    std::string text = picture.fixedAmount ? formatNumber(n.value, 8, 2) : str(n);
    return picture.zeroFill ? zeroFilled(std::move(text)) : text;
  }
  std::string_view layout = picture.layout;
  std::size_t point = layout.find('.');
  auto places = [](std::string_view part) {
    return static_cast<int>(std::count_if(part.begin(), part.end(), isDigitPlace));
  };
  int decimals = point == std::string_view::npos ? 0 : places(layout.substr(point + 1));
  int integers = places(layout.substr(0, point));
  // The width comes from the places alone: "9,999.99" has four and two, and with the point that
  // makes 7. The comma is not counted, as it is put in below.
  std::string digits = formatNumber(n.value, integers + (decimals > 0 ? decimals + 1 : 0), decimals);
  // A number that does not fit comes back as stars, and the stars then fill the whole layout,
  // commas and literals included.
  if (!digits.empty() && digits[0] == '*') return std::string(layout.size(), '*');
  if (picture.zeroFill) digits = zeroFilled(std::move(digits));
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    char c = layout[i];
    // Only the first point takes a character from the digits, and only if decimals follow it;
    // other points are copied like literals.
    if (isDigitPlace(c) || (c == '.' && i == point && decimals > 0)) {
      out += next < digits.size() ? digits[next++] : ' ';
    } else if (c == ',') {
      // A comma shows only behind a digit: in "9,999.99", 1234.5 becomes "1,234.50", but 12.5 has
      // a blank in the comma's place and keeps the full width of 8.
      bool afterDigit = !out.empty() && out.back() >= '0' && out.back() <= '9';
      out += afterDigit ? ',' : ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string text(std::string_view value, const Picture& picture) {
  std::string out;
  if (picture.layout.empty()) {
    out = value;
  } else {
    std::size_t next = 0;
    for (char c : picture.layout) {
      // These characters each take the next one of the value; anything else is copied into the
      // text. "XX-XX" makes "ab-cd" of "abcd".
      bool takes = c == 'X' || c == '9' || c == '#' || c == 'A' || c == 'N' || c == '!';
      if (!takes) {
        out += c;
        continue;
      }
      // A value that runs out is continued with blanks, and what is left of a longer one is
      // dropped, so the result is as long as the layout.
      unsigned char taken = next < value.size() ? static_cast<unsigned char>(value[next++]) : ' ';
      out += static_cast<char>(c == '!' ? upperChar(taken) : taken);
    }
  }
  // Applied last, so it reaches the literals of the layout as well, where '!' changes only its own
  // place.
  return picture.upperCase ? upper(out) : out;
}

}  // namespace

std::string transform(const Value& value, std::string_view picture) {
  Picture parsed = parse(picture);
  switch (value.type()) {
    case Type::Number: return number(value.numberWithFormat(), parsed);
    case Type::Character:
    case Type::Memo: return text(value.text(), parsed);
    case Type::Date: return value.date().text();
    case Type::Logical: return value.logical() ? "T" : "F";
    // Nil and the remaining types have no written form and give an empty text.
    default: return {};
  }
}

}  // namespace rt::expr
