#pragma once

#include "rt/core/value.h"

namespace rt::expr {

// The operators of the expression language on values. A value of a type the
// operator does not take is an Argument error naming the operator and types.

// Numbers; texts joined; a date plus or minus days.
Value add(const Value& left, const Value& right);
// Numbers; texts joined with the left one's trailing blanks moved to the end;
// a date minus days; the days between two dates.
Value subtract(const Value& left, const Value& right);
Value multiply(const Value& left, const Value& right);
Value divide(const Value& left, const Value& right);
Value modulo(const Value& left, const Value& right);
Value power(const Value& left, const Value& right);
Value negate(const Value& operand);

// "=" (exact false: the prefix rule for texts) and "==".
bool equal(const Value& left, const Value& right, bool exact);
// Ordering for < <= > >=: texts by the German collation, the left one cut to
// the right one's length, so that ">=" agrees with "=".
int order(const Value& left, const Value& right);
// "$": the left text occurs in the right one.
bool contains(const Value& left, const Value& right);

}  // namespace rt::expr
