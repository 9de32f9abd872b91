/*
 * Runs rows of value, picture and expected text through transform, one parameterized test for each
 * row. Numbers are compared to the character, since the blanks in front belong to the result. The
 * other rows cover texts, dates, logicals and nil, with and without a picture.
 */
#include "rt/expr/transform.h"

#include <gtest/gtest.h>

namespace rt::expr {
namespace {

// An aggregate, so that a row can be a brace list whose number, text, date or logical converts to
// a Value.
struct Case {
  Value value;
  const char* picture;
  const char* expected;
};

class Transform : public ::testing::TestWithParam<Case> {};

TEST_P(Transform, FormatsThroughThePicture) {
  EXPECT_EQ(transform(GetParam().value, GetParam().picture), GetParam().expected) << GetParam().picture;
}

// The pictures the program and its stored texts use.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Transform,
    ::testing::Values(Case{1234.5, "@ 99,999.99", " 1,234.50"}, Case{12.5, "@ 99,999.99", "    12.50"},
                      Case{-1234.5, "@ 99,999.99", "-1,234.50"}, Case{-12.5, "@ 99,999.99", "   -12.50"},
                      Case{0.0, "@ 99,999.99", "     0.00"}, Case{123456.7, "@ 99,999.99", "*********"},
                      Case{99999.994, "@ 99,999.99", "99,999.99"}, Case{42, "@L0 999999", "000042"},
                      Case{-5, "@L0 9999", "-005"}, Case{1234.5, "99999.99", " 1234.50"},
                      Case{123.456, "999999.99", "   123.46"}, Case{0.005, "999999.99", "     0.01"},
                      Case{12.345, "@N", "   12.35"}, Case{-0.5, "@N", "   -0.50"}, Case{12, "##", "12"},
                      Case{5, "9999", "   5"}, Case{7, "999 Stk", "  7 Stk"}, Case{1234, "9,999", "1,234"},
                      Case{Value::number(12.5, 0, 1), "", "        12.5"},
                      Case{Value::number(12.5, 6, 2), "", " 12.50"}));

// Literals in a template use up no character: "abcdef" through "XX-XX" gives "ab-cd", and "ef" is
// dropped. A text too short is filled with blanks, so "ab" through "!!!" keeps three places. The
// empty date keeps its dots and its ten places.
INSTANTIATE_TEST_SUITE_P(OtherTypes, Transform,
                         ::testing::Values(Case{"abc", "@!", "ABC"}, Case{"abcdef", "XX-XX", "ab-cd"},
                                           Case{"ab", "!!!", "AB "}, Case{"ab", "@! XX", "AB"}, Case{"abc", "", "abc"},
                                           Case{Value::memo("x y"), "@!", "X Y"},
                                           Case{Date::fromYmd(2016, 5, 3), "", "03.05.2016"},
                                           Case{Date(), "", "  .  .    "}, Case{true, "", "T"}, Case{false, "@!", "F"},
                                           Case{Value(), "", ""}));

}  // namespace
}  // namespace rt::expr
