#include "rt/core/error.h"
#include "rt/expr/expression.h"
#include "rt/expr/internal/functions.h"

namespace rt::expr {

namespace {

Value emptyTest(Arguments a) { return isEmpty(a[0]); }

Value typeLetter(const Value& value) { return std::string(1, static_cast<char>(value.type())); }

Value valueType(Arguments a) { return typeLetter(a[0]); }

// The type of what a text evaluates to; "U" when it cannot be evaluated.
Value textType(Arguments a) {
  const std::string& text = textArgument(a, 0, "TYPE");
  try {
    return typeLetter(evaluate(text));
  } catch (const Error&) {
    return typeLetter(Value());
  }
}

constexpr Builtin kFunctions[] = {
    {"EMPTY", 1, 1, emptyTest},
    {"VALTYPE", 1, 1, valueType},
    {"TYPE", 1, 1, textType},
};

}  // namespace

std::span<const Builtin> valueFunctions() { return kFunctions; }

}  // namespace rt::expr
