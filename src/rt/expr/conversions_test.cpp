/*
 * The conversions are checked in two ways. The parameterised suites give an expression as text
 * with its expected result, marked C for character or N for number, so they cover parsing and the
 * built-ins as well. The plain tests call the functions directly, for what an expression's result
 * does not show, such as the width and decimals a Number carries or the bounds of toInt.
 */
#include "rt/expr/conversions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "rt/core/error.h"
#include "rt/expr/expr_testing.h"

namespace rt::expr {
namespace {

using testing::Case;
using testing::evaluated;
using testing::Evaluates;

// The widths Str gives without a width decide the length of stored index keys.
INSTANTIATE_TEST_SUITE_P(StrDefaultWidths, Evaluates,
                         ::testing::Values(Case{"str(year(CtoD('03.05.2016')))", "C:      2016"},
                                           Case{"str(month(CtoD('03.05.2016')))", "C:         5"},
                                           Case{"str(day(CtoD('03.05.2016')))", "C:         3"},
                                           Case{"str(year(CtoD('')))", "C:         0"}, Case{"str(42)", "C:        42"},
                                           Case{"str(1.5)", "C:         1.5"}, Case{"str(10/4)", "C:         2.50"},
                                           Case{"str(-7)", "C:        -7"}, Case{"str(12345678901)", "C:12345678901"},
                                           Case{"str(val('12.50'))", "C:        12.50"}));

INSTANTIATE_TEST_SUITE_P(StrWithWidth, Evaluates,
                         ::testing::Values(Case{"str(42,6,0)", "C:    42"}, Case{"str(1234.5,10,2)", "C:   1234.50"},
                                           Case{"str(1234.5,10)", "C:      1235"}, Case{"str(12345,4)", "C:****"},
                                           Case{"str(123456,5,0)", "C:*****"}, Case{"str(2.5,1)", "C:3"},
                                           Case{"str(-2.5,2)", "C:-3"}, Case{"str(1.005,5,2)", "C: 1.01"},
                                           Case{"str(0.125,4,2)", "C:0.13"}, Case{"str(-0.001,5,2)", "C: 0.00"},
                                           Case{"str(12,0)", "C:"}, Case{"str(12,-3)", "C:"},
                                           Case{"str(12,nil,2)", "C:        12.00"}, Case{"str(9.5,5,2)", "C: 9.50"},
                                           Case{"str(14.3,5,2)", "C:14.30"}, Case{"str(0.1+0.2,4,1)", "C: 0.3"}));

// The sign moves to the front and takes one of the places, so -12 in five gives -0012. Overflow
// keeps its asterisks, and without a width 7 fills the default ten places.
INSTANTIATE_TEST_SUITE_P(StrZero, Evaluates,
                         ::testing::Values(Case{"strZero(42,6,0)", "C:000042"}, Case{"StrZero(-12,5)", "C:-0012"},
                                           Case{"STRZERO(3.5,6,2)", "C:003.50"}, Case{"strzero(123456,5,0)", "C:*****"},
                                           Case{"strZero(7)", "C:0000000007"}, Case{"StrZero(Val('07'),2,0)", "C:07"},
                                           Case{"StrZero(Val('  '),2,0)", "C:00"}, Case{"strZero(0,3)", "C:000"}));

// Reading stops at the first character that cannot continue the number: a comma, a letter or a
// second point. Text with no digits gives 0 and is no error.
INSTANTIATE_TEST_SUITE_P(Val, Evaluates,
                         ::testing::Values(Case{"val('12ab')", "N:12"}, Case{"val('12,50')", "N:12"},
                                           Case{"val('  -3.25x')", "N:-3.25"}, Case{"val('')", "N:0"},
                                           Case{"val('abc')", "N:0"}, Case{"val('1.2.3')", "N:1.2"},
                                           Case{"val('+5')", "N:5"}, Case{"val('.5')", "N:0.5"},
                                           Case{"val('12.50')", "N:12.50"}, Case{"val(' 7 ')", "N:7"},
                                           Case{"val('-')", "N:0"}));

// Halves round away from zero on both sides, while int cuts toward zero, so -7.9 gives -7.
// Negative places round before the point: 1250 to hundreds is 1300.
INSTANTIATE_TEST_SUITE_P(RoundIntAbs, Evaluates,
                         ::testing::Values(Case{"round(2.5,0)", "N:3"}, Case{"round(-2.5,0)", "N:-3"},
                                           Case{"round(1.005,2)", "N:1.01"}, Case{"round(1234.5678,2)", "N:1234.57"},
                                           Case{"round(1250,-2)", "N:1300"}, Case{"round(0.285,2)", "N:0.29"},
                                           Case{"int(7.9)", "N:7"}, Case{"int(-7.9)", "N:-7"},
                                           Case{"int(seconds()*0)", "N:0"}, Case{"abs(-2.25)", "N:2.25"},
                                           Case{"abs(3)", "N:3"}));

// A number read from a field carries the field's width and decimals.
TEST(Str, UsesTheWidthANumberCarries) {
  EXPECT_EQ(str(Number{12.3, 5, 2}), "12.30");
  EXPECT_EQ(str(Number{42, 6, 0}), "    42");
  // A width asked for outranks the carried one and drops the carried decimals too, so 1234.5
  // rounds to 1235 in eight places.
  EXPECT_EQ(str(Number{1234.5, 10, 2}, 8), "    1235");
  EXPECT_EQ(strZero(Number{42, 6, 0}), "000042");
  EXPECT_EQ(defaultWidth(Number{1, 0, 0}), 10);
  EXPECT_EQ(defaultWidth(Number{1, 0, 2}), 13);
  // A carried width already includes the point and the decimals, so nothing is added to 8.
  EXPECT_EQ(defaultWidth(Number{1, 8, 2}), 8);
}

TEST(Str, NeverProducesNonsenseForNumbersWithoutDigits) {
  // The product overflows to infinity, which gives asterisks even at the widest format, so the ten
  // of the default width remain.
  EXPECT_EQ(str(Number{1e308 * 10}), "**********");
  // 1e300 is a 1 followed by 300 digits, and all 301 are kept.
  EXPECT_EQ(str(Number{1e300}).size(), 301u);
  // The width of 70000 is cut to kMaxTextLength, leaving one place for the digit.
  EXPECT_EQ(str(Number{1, 0, 0}, 70000), std::string(kMaxTextLength - 1, ' ') + "1");
}

TEST(Val, CarriesTheDecimalsWritten) {
  Number n = val("1234.500");
  EXPECT_EQ(n.value, 1234.5);
  // Trailing zeros count as written decimals, though the value is the same as 1234.5. The width
  // stays 0, so Str would use its default.
  EXPECT_EQ(n.decimals, 3);
  EXPECT_EQ(n.width, 0);
}

TEST(ToInt, BoundsWhatNoIntHolds) {
  // Casting a double beyond the range of int is undefined in C++, so values outside it must stop
  // at the bounds.
  EXPECT_EQ(toInt(1e300), INT_MAX);
  EXPECT_EQ(toInt(-1e300), INT_MIN);
  EXPECT_EQ(toInt(std::nan("")), 0);
  EXPECT_EQ(toInt(-3.9), -3);
}

}  // namespace
}  // namespace rt::expr
