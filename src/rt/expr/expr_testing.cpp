/*
 * Turns values into short texts so that a test row can compare type and content at once, and fixes
 * the clock for the rows.
 */
#include "rt/expr/expr_testing.h"

#include <cstdio>
#include <memory>

#include "rt/core/clock.h"

#include "rt/expr/expression.h"

namespace rt::expr::testing {

std::string describe(const Value& value) {
  switch (value.type()) {
    case Type::Character: return "C:" + value.text();
    case Type::Memo: return "M:" + value.text();
    case Type::Number: {
      const Number& n = value.numberWithFormat();
      char buffer[128];
      // The number's own decimals set the precision, so 2.5 carried with two decimals reads
      // "N:2.50".
      std::snprintf(buffer, sizeof buffer, "N:%.*f", n.decimals, n.value);
      return buffer;
    }
    case Type::Date: return "D:" + value.date().dtos();
    case Type::Logical: return value.logical() ? "L:T" : "L:F";
    default: return std::string(1, static_cast<char>(value.type()));
  }
}

std::string evaluated(const std::string& text) { return describe(evaluate(text)); }

void Evaluates::SetUp() {
  // 50400 + 300 + 9.25 gives 50709.25 seconds since midnight.
  setClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 2, 29), 14 * 3600 + 5 * 60 + 9.25));
}

}  // namespace rt::expr::testing
