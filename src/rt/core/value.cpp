/*
 * Gives the dynamic value its checked access, comparison and emptiness rules, and holds the text
 * padding and decimal rounding that go with it. The typed accessors look into the variant and
 * throw an Argument error on another type, so the comparisons settle the types first and read
 * afterwards. Rounding tries a quick route on the scaled double, then 15-digit integer arithmetic,
 * and leaves to a detour through text what neither covers.
 */
#include "rt/core/value.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rt/core/collation.h"
#include "rt/core/error.h"

namespace rt {

namespace {

// Being noreturn, it lets an accessor end on this call without a return value.
[[noreturn]] void wrongType(const char* wanted) {
  throw Error(Error::Kind::Argument, "Wert", std::string("kein Wert vom Typ ") + wanted);
}

}  // namespace

Type Value::type() const {
  // The cases follow the order of the alternatives in data_; a new or moved alternative must be
  // matched here.
  switch (data_.index()) {
    case 0: return Type::Nil;
    case 1: return Type::Character;
    case 2: return Type::Number;
    case 3: return Type::Date;
    case 4: return Type::Logical;
    case 5: return Type::Memo;
    case 6: return Type::Array;
    case 7: return Type::Routine;
    default: return Type::Object;
  }
}

const std::string& Value::text() const {
  if (auto* s = std::get_if<std::string>(&data_)) return *s;
  if (auto* m = std::get_if<MemoText>(&data_)) return m->text;
  wrongType("C");
}

double Value::num() const { return numberWithFormat().value; }

const Number& Value::numberWithFormat() const {
  if (auto* n = std::get_if<Number>(&data_)) return *n;
  wrongType("N");
}

rt::Date Value::date() const {
  if (auto* d = std::get_if<rt::Date>(&data_)) return *d;
  wrongType("D");
}

bool Value::logical() const {
  if (auto* b = std::get_if<bool>(&data_)) return *b;
  wrongType("L");
}

// Hands out the shared array itself even from a const Value: a change made through it shows in
// every Value holding the same ArrayRef.
Array& Value::elements() const { return *arrayRef(); }

const ArrayRef& Value::arrayRef() const {
  if (auto* a = std::get_if<ArrayRef>(&data_)) return *a;
  wrongType("A");
}

const Routine& Value::routineRef() const {
  if (auto* r = std::get_if<RoutineRef>(&data_)) return **r;
  wrongType("B");
}

const ObjectRef& Value::object() const {
  if (auto* o = std::get_if<ObjectRef>(&data_)) return *o;
  wrongType("O");
}

Value Value::call(std::vector<Value>& arguments) const { return routineRef()(arguments); }

// The named parameter is an lvalue and so binds to the routine's reference; what the routine
// writes back goes into the caller's expiring vector.
Value Value::call(std::vector<Value>&& arguments) const { return routineRef()(arguments); }

bool isEmpty(const Value& value) {
  switch (value.type()) {
    case Type::Nil: return true;
    case Type::Character:
    case Type::Memo:
      for (char c : value.text())
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
      return true;
    case Type::Number: return value.num() == 0;
    case Type::Date: return value.date().empty();
    case Type::Logical: return !value.logical();
    case Type::Array: return value.elements().empty();
    case Type::Routine:
    case Type::Object: return false;
  }
  return false;
}

bool textMatches(std::string_view left, std::string_view right, bool exact) {
  if (exact) return left == right;
  // A left text shorter than the right cannot match: for "AB" against "ABC" the cut leaves "AB",
  // which is unequal.
  return left.substr(0, right.size()) == right;
}

bool valuesEqual(const Value& left, const Value& right, bool exact) {
  // Comes before the type check, so that a character value can equal a memo.
  if (left.isText() && right.isText()) return textMatches(left.text(), right.text(), exact);
  if (left.type() != right.type()) return false;
  switch (left.type()) {
    case Type::Nil: return true;
    case Type::Number: return left.num() == right.num();
    case Type::Date: return left.date() == right.date();
    case Type::Logical: return left.logical() == right.logical();
    // Arrays and objects are equal by identity: two separate arrays with the same elements still
    // differ.
    case Type::Array: return left.arrayRef() == right.arrayRef();
    case Type::Object: return left.object() == right.object();
    // Routines end here, so a routine does not even equal itself.
    default: return false;
  }
}

int compareValues(const Value& left, const Value& right) {
  if (left.isText() && right.isText()) return collate(left.text(), right.text());
  if (left.type() != right.type()) throw Error(Error::Kind::Argument, "Vergleich", "Werte verschiedener Typen");
  switch (left.type()) {
    case Type::Number: return left.num() < right.num() ? -1 : left.num() > right.num() ? 1 : 0;
    case Type::Date: return left.date() < right.date() ? -1 : left.date() > right.date() ? 1 : 0;
    case Type::Logical: return static_cast<int>(left.logical()) - static_cast<int>(right.logical());
    case Type::Nil: return 0;
    default: throw Error(Error::Kind::Argument, "Vergleich", "Werte dieses Typs haben keine Reihenfolge");
  }
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
  // A text too long loses its end, as in padRight: "12345" at width 3 is "123".
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string trimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string trimLeft(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return std::string(text.substr(start));
}

std::string trim(std::string_view text) { return trimLeft(trimRight(text)); }

namespace {

// The powers of ten a double holds exactly.
constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kDigits15 = 1'000'000'000'000'000;

// The magnitude to its shortest-text precision, 15 significant digits, as
// `digits` times ten to the minus `shift`, rounded on its exact binary value
// half to even as the text would be; false outside the range this covers.
bool fifteenDigits(double magnitude, std::uint64_t& digits, int& shift) {
  // Written as a negation so that NaN is refused too. The bounds match shifts of 22 down to 0, the
  // reach of kTens.
  if (!(magnitude >= 1e-8 && magnitude < 1e15)) return false;
  shift = 14 - static_cast<int>(std::floor(std::log10(magnitude)));
  // log10 may miss by one next to a power of ten, and rounding may carry into a sixteenth digit;
  // the shift is then corrected and the product taken again.
  for (int tries = 0; tries < 3; ++tries) {
    if (shift < 0 || shift > 22) return false;
    const double product = magnitude * kTens[shift];
    // What the product lost to its own rounding, exactly; it settles below whether an apparent
    // half really lies above or below the half.
    const double error = std::fma(magnitude, kTens[shift], -product);
    double whole = std::nearbyint(product);
    const double part = product - whole;
    if (part == 0.5 && error > 0) whole += 1;
    if (part == -0.5 && error < 0) whole -= 1;
    digits = static_cast<std::uint64_t>(whole);
    if (digits >= kDigits15) {
      --shift;
    } else if (digits < kDigits15 / 10) {
      ++shift;
    } else {
      return true;
    }
  }
  return false;
}

// The same through the text, for what lies outside that range.
double roundThroughText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  double exact = std::strtod(buffer, nullptr);
  double scale = std::pow(10.0, decimals);
  double scaled = exact * scale;
  // Past the digits a double holds there is nothing left to round.
  if (!std::isfinite(scaled)) return value;
  char digits[64];
  // A second pass through 15 digits takes out the error of the scaling, so that std::round sees a
  // decimal half as one.
  std::snprintf(digits, sizeof digits, "%.15g", scaled);
  double rounded = std::round(std::strtod(digits, nullptr));
  return rounded / scale;
}

}  // namespace

// On the value's shortest decimal text, 15 significant digits, so that 1.005
// (stored as 1.00499999...) rounds as the decimal number it was typed as;
// worked out in integers, since sums are rounded at every step.
double roundHalfAway(double value, int decimals) {
  // Scaled below 1e13, the value's 15-digit decimal lies within a hundredth
  // of the scaled value: one well clear of a half rounds as its nearest whole,
  // as nearly every sum of cents does, without working out the digits.
  if (decimals >= 0 && decimals <= 22) {
    const double scaled = value * kTens[decimals];
    const double whole = std::nearbyint(scaled);
    // 1.005 at two decimals scales to about 100.5, too near a half, and goes on to the digits;
    // 12.34 lands on 1234 and returns here.
    if (std::fabs(scaled) < 1e13 && std::fabs(scaled - whole) < 0.4) return whole / kTens[decimals];
  }
  std::uint64_t digits = 0;
  int shift = 0;
  if (decimals < 0 || decimals > 22 || !fifteenDigits(std::fabs(value), digits, shift))
    return value == 0 ? value : roundThroughText(value, decimals);
  const double scale = kTens[decimals];
  double magnitude = 0;
  // The 15 digits already end at or before the wanted decimals, so none is rounded off.
  if (decimals >= shift) {
    magnitude = static_cast<double>(digits) * kTens[decimals - shift] / scale;
  } else if (shift - decimals < 16) {
    // 1.005 has digits 100500000000000 and shift 14; for two decimals the unit is 10^12, leaving
    // 100 and exactly half a unit, so 101 and 1.01.
    const auto unit = static_cast<std::uint64_t>(kTens[shift - decimals]);
    std::uint64_t whole = digits / unit;
    if (2 * (digits % unit) >= unit) ++whole;
    magnitude = static_cast<double>(whole) / scale;
  }
  return std::signbit(value) ? -magnitude : magnitude;
}

}  // namespace rt
