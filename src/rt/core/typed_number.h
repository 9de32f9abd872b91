#pragma once

#include <string>
#include <string_view>

namespace rt {

// What a number field holds: its width (0: any) and decimals (-1: any).
struct NumberField {
  int width = 0;
  int decimals = -1;
};

// Why a typed number was not taken.
enum class NumberFault { None, NoNumber, TooManyDecimals, TooWide };

// A number typed into an entry field, as it was read.
struct TypedNumber {
  double value = 0;
  // As written.
  int decimals = 0;
  NumberFault fault = NumberFault::None;

  explicit operator bool() const { return fault == NumberFault::None; }
};

// Reads a typed number whole, the German way: a sign, digits, "," as the
// decimal comma and "." between the thousands ("1.234" is 1234, "1.234,5" is
// 1234.5). A point that cannot stand between thousands ("12.50", "0.125"), or
// any point in a field of three decimals or more, is the decimal point, as
// numbers are shown. Blanks around it, and nothing at all, are 0. More
// decimals than the field holds (trailing zeros aside), or a number too wide
// for it, are faults: nothing is rounded away.
[[nodiscard]] TypedNumber readTypedNumber(std::string_view text, NumberField field = {});

// The German message that refuses `typed` in the field named `fieldName`
// (none: the field is not named); empty for a number that was taken. A
// number too wide is told by the places the field has before its comma.
std::string numberRefusal(const TypedNumber& reading, std::string_view typed, std::string_view fieldName,
                          NumberField field);
// The places a field has for what `fault` says a number has too many of, a
// sign taking one before the comma: "5 Vorkommastellen", "2
// Nachkommastellen", "3 Stellen" (a field without decimals).
std::string numberPlaces(NumberFault fault, NumberField field, bool negative);

}  // namespace rt
