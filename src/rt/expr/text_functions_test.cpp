/*
 * Checks the text functions by evaluating whole expressions, so the parser and the argument checks
 * are covered too. Most cases are pairs of an expression and its expected answer, where the letter
 * before the colon is the type, C for a text and N for a number. Blanks in the expected texts
 * count.
 */
#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/expr/expr_testing.h"

namespace rt::expr {
namespace {

using namespace rt::literals;
using testing::Case;
using testing::evaluated;
using testing::Evaluates;

// SubStr: start 0 counts as 1, a negative start counts from the end, past the
// end or a length below 1 is the empty text; it never fails on a position.
INSTANTIATE_TEST_SUITE_P(SubStr, Evaluates,
                         ::testing::Values(Case{"substr('abcdef',2,3)", "C:bcd"},
                                           Case{"SubStr('abcdef',0)", "C:abcdef"}, Case{"substr('abcdef',1,0)", "C:"},
                                           Case{"substr('abcdef',-2)", "C:ef"},
                                           Case{"substr('abcdef',-10)", "C:abcdef"}, Case{"substr('abcdef',7)", "C:"},
                                           Case{"substr('abcdef',6)", "C:f"}, Case{"substr('abcdef',3,100)", "C:cdef"},
                                           Case{"substr('abcdef',2,-1)", "C:"}, Case{"substr('',1,1)", "C:"},
                                           Case{"substr('abcdef',10**300,2)", "C:"},
                                           Case{"substr('abcdef',-(10**300),2)", "C:ab"},
                                           Case{"substr('abcdef',2,10**300)", "C:bcdef"}));

// An overlong text keeps its beginning in both directions, so padl and padr of 'abcdef' to 3
// agree. The number 12 is filled from its bare digits, without the blanks of its usual width, and
// a date is ten characters, leaving two blanks of twelve. Negative lengths give an empty text.
INSTANTIATE_TEST_SUITE_P(
    PadAndCut, Evaluates,
    ::testing::Values(Case{"padl('ab',5)", "C:   ab"}, Case{"padr('ab',5)", "C:ab   "},
                      Case{"padr('x',3,'*')", "C:x**"}, Case{"padl('abcdef',3)", "C:abc"},
                      Case{"padr('abcdef',3)", "C:abc"}, Case{"padl(12,5)", "C:   12"}, Case{"padr(12,5)", "C:12   "},
                      Case{"padr(CtoD('03.05.2016'),12)", "C:03.05.2016  "}, Case{"padl('ab',-1)", "C:"},
                      Case{"left('abc',2)", "C:ab"}, Case{"left('abc',9)", "C:abc"}, Case{"left('abc',-1)", "C:"},
                      Case{"right('abc',2)", "C:bc"}, Case{"right('abc',9)", "C:abc"}, Case{"right('abc',-2)", "C:"}));

// The functions map single bytes, so texts with umlauts must be given in code page 850 on both
// sides. The ß stays as it is in upper(), since one byte cannot become two letters. chr(256+66)
// shows that only the low byte counts: 322 gives the same B as 66.
INSTANTIATE_TEST_SUITE_P(CaseAndBlanks, Evaluates,
                         ::testing::Values(Case{std::string("upper('müller straße')"_cp850),
                                                std::string("C:MÜLLER STRAßE"_cp850)},
                                           Case{std::string("lower('ÄRGER')"_cp850), std::string("C:ärger"_cp850)},
                                           Case{"trim('  ab  ')", "C:  ab"}, Case{"rtrim('ab  ')", "C:ab"},
                                           Case{"ltrim('  ab  ')", "C:ab  "}, Case{"alltrim('  ab  ')", "C:ab"},
                                           Case{"len('abc ')", "N:4"}, Case{"len('')", "N:0"}, Case{"chr(65)", "C:A"},
                                           Case{"chr(256+66)", "C:B"}, Case{"chr(27)+'&l1O'", "C:\x1b&l1O"}));

// The first check accepts an Error of any kind. The second pins a length that must still pass: one
// x and 65534 blanks.
TEST(TextFunction, RefusesTextsLongerThanTheLimit) {
  EXPECT_THROW(evaluated("padr('x', 1e9)"), Error);
  EXPECT_EQ(evaluated("len(padr('x', 65535))"), "N:65535");
}

}  // namespace
}  // namespace rt::expr
