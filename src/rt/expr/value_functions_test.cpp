/*
 * Evaluates expressions as source text and compares the result written as type letter, colon and
 * value. Since type and valtype return a text themselves, their results start with "C:" and the
 * letter after it is the answer: "C:N" is the text "N".
 */
#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/expr/expr_testing.h"

namespace rt::expr {
namespace {

using testing::Case;
using testing::evaluated;
using testing::Evaluates;

INSTANTIATE_TEST_SUITE_P(Empty, Evaluates,
                         ::testing::Values(Case{"empty('  ')", "L:T"}, Case{"empty('')", "L:T"},
                                           Case{"empty(' a')", "L:F"}, Case{"empty(0)", "L:T"},
                                           Case{"empty(0.001)", "L:F"}, Case{"empty(ctod(''))", "L:T"},
                                           Case{"empty(date())", "L:F"}, Case{"empty(.f.)", "L:T"},
                                           Case{"empty(.t.)", "L:F"}, Case{"empty(nil)", "L:T"}));

// The type test of a text, "U" for what cannot be evaluated.
INSTANTIATE_TEST_SUITE_P(TypeOfAText, Evaluates,
                         ::testing::Values(Case{"type('1+1')", "C:N"}, Case{"type(\"'a'\")", "C:C"},
                                           Case{"type('date()')", "C:D"}, Case{"type('.t.')", "C:L"},
                                           Case{"type('nil')", "C:U"}, Case{"type('nirgends')", "C:U"},
                                           Case{"type('1+')", "C:U"}, Case{"type('1/0')", "C:U"},
                                           Case{"type('gibtsnicht()')", "C:U"}));

// valtype gets a value already worked out, so these arguments are not quoted as those of type are.
INSTANTIATE_TEST_SUITE_P(TypeOfAValue, Evaluates,
                         ::testing::Values(Case{"valtype(1)", "C:N"}, Case{"valtype('a')", "C:C"},
                                           Case{"valtype(date())", "C:D"}, Case{"valtype(.f.)", "C:L"},
                                           Case{"valtype(nil)", "C:U"}));

// The text is evaluated once: cFeld gives its value "abc", hence "C", and "abc" is not looked up
// as a name in turn. Adding 1 to that text fails, which type turns into "U".
TEST(TypeOfAText, SeesNamedValues) {
  Memvars::PrivateScope scope(memvars());
  scope.declare("cFeld", "abc");
  EXPECT_EQ(evaluated("type('cFeld')"), "C:C");
  EXPECT_EQ(evaluated("type('cFeld + 1')"), "C:U");
}

}  // namespace
}  // namespace rt::expr
