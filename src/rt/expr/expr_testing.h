#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rt/core/value.h"

namespace rt::expr::testing {

// A value as a short text for test expectations: "C:text", "M:text", "N:12.50"
// (with the decimals the number carries), "D:yyyymmdd", "L:T", "U" for nil,
// and the bare type letter for arrays, routines and objects.
std::string describe(const Value& value);

// describe() of what the text evaluates to.
std::string evaluated(const std::string& text);

// One row of a table of expressions and what they evaluate to.
struct Case {
  std::string text;
  std::string expected;
};

inline void PrintTo(const Case& c, std::ostream* out) { *out << c.text; }

// The test suite the tables are instantiated in (INSTANTIATE_TEST_SUITE_P(Group,
// Evaluates, ...)); its clock stands at 29.02.2024, 14:05:09.25.
class Evaluates : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override;
};

}  // namespace rt::expr::testing
