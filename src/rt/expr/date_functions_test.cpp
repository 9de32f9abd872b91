/*
 * Tables of date expressions with the values expected of them. They only instantiate the Evaluates
 * suite; the test body that runs the rows is the TEST_P in expression_test.cpp, so both must be
 * linked into one program. The fixture sets a fixed clock before each row, which is why date() and
 * seconds() can be compared with constants.
 */
#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/expr/expr_testing.h"

namespace rt::expr {
namespace {

using testing::Case;
using testing::evaluated;
using testing::Evaluates;

// The clock of the suite stands at Thursday, 29.02.2024, 14:05:09.25.
INSTANTIATE_TEST_SUITE_P(Clock, Evaluates,
                         ::testing::Values(Case{"date()", "D:20240229"}, Case{"time()", "C:14:05:09"},
                                           Case{"seconds()", "N:50709.25"},
                                           Case{"'auf3' + LTrim(Str(Int(Seconds() / 10)))", "C:auf35070"},
                                           Case{"date() + 14", "D:20240314"}));

// Days of the week count from Sunday as 1, so Thursday gives 5. Four days before 29.02.2024 is
// Sunday, 25.02.2024.
INSTANTIATE_TEST_SUITE_P(DateParts, Evaluates,
                         ::testing::Values(Case{"year(date())", "N:2024"}, Case{"month(date())", "N:2"},
                                           Case{"day(date())", "N:29"}, Case{"dow(date())", "N:5"},
                                           Case{"cdow(date())", "C:Donnerstag"}, Case{"cdow(date()-4)", "C:Sonntag"},
                                           Case{"dtoc(date())", "C:29.02.2024"}, Case{"dtos(date())", "C:20240229"}));

// The empty date reads as zeros and blanks.
INSTANTIATE_TEST_SUITE_P(EmptyDate, Evaluates,
                         ::testing::Values(Case{"year(ctod(''))", "N:0"}, Case{"dow(ctod(''))", "N:0"},
                                           Case{"cdow(ctod(''))", "C:"}, Case{"dtoc(ctod(''))", "C:  .  .    "},
                                           Case{"dtos(ctod(''))", "C:        "},
                                           Case{"empty(ctod('  .  .    '))", "L:T"}));

// CtoD gives the empty date for what is no date.
INSTANTIATE_TEST_SUITE_P(CtoD, Evaluates,
                         ::testing::Values(Case{"ctod('31.02.2024')", "D:        "},
                                           Case{"ctod('29.02.2023')", "D:        "},
                                           Case{"ctod('Montag')", "D:        "}, Case{"ctod('12.03.')", "D:20240312"},
                                           Case{"ctod('12.03.99')", "D:19990312"}, Case{"ctod('1.1.24')", "D:20240101"},
                                           Case{"ctod('01.01.2025')", "D:20250101"}));

// No argument is converted on the way in: a text is not read as a date, nor a number as a text.
TEST(DateFunction, RefusesOtherTypes) {
  EXPECT_THROW(evaluated("year('2024')"), Error);
  EXPECT_THROW(evaluated("ctod(5)"), Error);
  // Nil is not the empty date: dtos(ctod('')) gives eight blanks, while nil is a fault.
  EXPECT_THROW(evaluated("dtos(nil)"), Error);
}

}  // namespace
}  // namespace rt::expr
