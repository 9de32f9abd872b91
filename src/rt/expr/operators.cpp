/*
 * Computes the operators on Values and compares them. The arithmetic functions test the accepted
 * pairs of types in turn and throw an Error when none fits. The decimals of a numeric result
 * follow from those of its operands and are capped by number(). No place in the source is known
 * here; operator_nodes.cpp adds it to the errors.
 */
#include "rt/expr/internal/operators.h"

#include <algorithm>
#include <cmath>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"

namespace rt::expr {

namespace {

using namespace rt::literals;

constexpr int kMaxDecimals = 15;
// Divisions and powers show at least this many decimals.
constexpr int kQuotientDecimals = 2;
// The last day number Str and DtoC can write (31.12.9999).
const std::int32_t kLastDay = Date::fromYmd(9999, 12, 31).dayNumber();

[[noreturn]] void mismatch(const char* op, const Value& left, const Value& right) {
  throw Error(Error::Kind::Argument, op,
              std::string("Argumentfehler: ") + static_cast<char>(left.type()) + " " + op + " " +
                  static_cast<char>(right.type()));
}

// Width 0 with at most 15 decimals: factors with 10 and 8 decimals give 15, not 18.
Value number(double value, int decimals) { return Value::number(value, 0, std::min(decimals, kMaxDecimals)); }

int decimalsOf(const Value& value) { return value.numberWithFormat().decimals; }

Value shiftDate(const Date& date, double days) {
  // An empty date stays empty whatever is added.
  if (date.empty()) return Date{};
  // The sum is a double, so a huge count cannot overflow before the range check; 1.9 days count as
  // 1.
  double day = std::trunc(days) + date.dayNumber();
  // Written as a negation so that NaN fails too; the cast below needs a day within range.
  if (!(day >= 1 && day <= kLastDay))
    throw Error(Error::Kind::Argument, "+", std::string("Datum außerhalb des Kalenders"_cp850));
  return Date::fromDayNumber(static_cast<std::int32_t>(day));
}

// The tolerance grows with the size, to about 1e-6 at a million. Against 0 only 0 itself is equal.
bool numbersEqual(double left, double right) {
  // Sums of decimal amounts differ from the amount written in the last bits only.
  return left == right || std::fabs(left - right) <= 1e-12 * std::max(std::fabs(left), std::fabs(right));
}

}  // namespace

Value add(const Value& left, const Value& right) {
  if (left.isNumber() && right.isNumber())
    return number(left.num() + right.num(), std::max(decimalsOf(left), decimalsOf(right)));
  if (left.isText() && right.isText()) return Value(left.text() + right.text());
  if (left.isDate() && right.isNumber()) return shiftDate(left.date(), right.num());
  if (left.isNumber() && right.isDate()) return shiftDate(right.date(), left.num());
  mismatch("+", left, right);
}

Value subtract(const Value& left, const Value& right) {
  if (left.isNumber() && right.isNumber())
    return number(left.num() - right.num(), std::max(decimalsOf(left), decimalsOf(right)));
  // Trailing blanks of the left text move to the end: "ab  " - "cd" gives "abcd  ", with the total
  // length kept.
  if (left.isText() && right.isText()) {
    const std::string& text = left.text();
    std::string joined = trimRight(text);
    std::size_t blanks = text.size() - joined.size();
    joined += right.text();
    joined.append(blanks, ' ');
    return Value(std::move(joined));
  }
  if (left.isDate() && right.isNumber()) return shiftDate(left.date(), -right.num());
  if (left.isDate() && right.isDate()) return number(left.date() - right.date(), 0);
  mismatch("-", left, right);
}

Value multiply(const Value& left, const Value& right) {
  if (!left.isNumber() || !right.isNumber()) mismatch("*", left, right);
  // Decimals add up, 2 and 3 giving 5, as the exact product may need them all.
  return number(left.num() * right.num(), decimalsOf(left) + decimalsOf(right));
}

Value divide(const Value& left, const Value& right) {
  if (!left.isNumber() || !right.isNumber()) mismatch("/", left, right);
  if (right.num() == 0) throw Error(Error::Kind::Argument, "/", "Division durch Null");
  return number(left.num() / right.num(), std::max({kQuotientDecimals, decimalsOf(left), decimalsOf(right)}));
}

Value modulo(const Value& left, const Value& right) {
  if (!left.isNumber() || !right.isNumber()) mismatch("%", left, right);
  if (right.num() == 0) throw Error(Error::Kind::Argument, "%", "Division durch Null");
  // fmod takes the sign of the left operand: -7 % 3 gives -1.
  return number(std::fmod(left.num(), right.num()), std::max(decimalsOf(left), decimalsOf(right)));
}

Value power(const Value& left, const Value& right) {
  if (!left.isNumber() || !right.isNumber()) mismatch("**", left, right);
  return number(std::pow(left.num(), right.num()), std::max({kQuotientDecimals, decimalsOf(left), decimalsOf(right)}));
}

Value negate(const Value& operand) {
  if (!operand.isNumber())
    throw Error(Error::Kind::Argument, "-", std::string("Argumentfehler: - ") + static_cast<char>(operand.type()));
  const Number& n = operand.numberWithFormat();
  return Value::number(-n.value, n.width, n.decimals);
}

bool equal(const Value& left, const Value& right, bool exact) {
  if (left.isText() && right.isText()) return textMatches(left.text(), right.text(), exact);
  if (left.isNumber() && right.isNumber()) return numbersEqual(left.num(), right.num());
  // Nil may be compared with any type and equals only Nil; this must come before the type check,
  // which would throw.
  if (left.isNil() || right.isNil()) return left.isNil() && right.isNil();
  if (left.type() != right.type()) mismatch(exact ? "==" : "=", left, right);
  if (left.isDate()) return left.date() == right.date();
  if (left.isLogical()) return left.logical() == right.logical();
  return valuesEqual(left, right, exact);
}

int order(const Value& left, const Value& right) {
  if (left.isText() && right.isText()) {
    std::string_view l = left.text(), r = right.text();
    // The left text is cut to the length of the right: "Meier" against "Me" compares "Me" with
    // "Me", while "Me" against "Meier" stays uncut.
    return collate(l.substr(0, r.size()), r);
  }
  if (left.isNumber() && right.isNumber()) {
    // Same tolerance as equal(), so for numbers <= and >= hold wherever = does.
    if (numbersEqual(left.num(), right.num())) return 0;
    return left.num() < right.num() ? -1 : 1;
  }
  if (left.type() != right.type() || !(left.isDate() || left.isLogical())) mismatch("<", left, right);
  return compareValues(left, right);
}

bool contains(const Value& left, const Value& right) {
  if (!left.isText() || !right.isText()) mismatch("$", left, right);
  // find() would report an empty text at position 0, so that case is ruled out first.
  return !left.text().empty() && right.text().find(left.text()) != std::string::npos;
}

}  // namespace rt::expr
