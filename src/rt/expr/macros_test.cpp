/*
 * Checks text substitution by expandMacros() and the "&" inside compiled expressions. The fixture
 * opens a private scope, the tests declare their names in it, and expressions then find those
 * names when they are evaluated.
 */
#include "rt/expr/macros.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/expr/expr_testing.h"
#include "rt/expr/expression.h"

namespace rt::expr {
namespace {

using testing::evaluated;

class Macros : public ::testing::Test {
 protected:
  Memvars::PrivateScope scope{memvars()};
};

TEST_F(Macros, FillTheColourTemplate) {
  const char* letters[] = {"N", "BG", "W", "N", "W", "N"};
  for (int i = 0; i < 6; ++i) scope.declare("k" + std::to_string(i + 1), letters[i]);
  EXPECT_EQ(expandMacros("&k1/&k2,&k3/&k4,,,&k5/&k6"), "N/BG,W/N,,,W/N");
}

// The first "." ends the name and is dropped, so "&cName..dbf" keeps the second one. A number, an
// unknown name and a bare "&" leave the text as it was.
TEST_F(Macros, EndAtAPointAndLeaveWhatNamesNoText) {
  scope.declare("cName", "best");
  scope.declare("nZahl", 5);
  EXPECT_EQ(expandMacros("&cName.dbf"), "bestdbf");
  EXPECT_EQ(expandMacros("&cName..dbf"), "best.dbf");
  EXPECT_EQ(expandMacros("&nZahl &gibtsnicht & && x&"), "&nZahl &gibtsnicht & && x&");
  EXPECT_EQ(expandMacros(""), "");
}

TEST_F(Macros, EvaluateTheTextOfANamedValue) {
  scope.declare("cAusdruck", "nWert * 2");
  scope.declare("nWert", 21);
  EXPECT_EQ(evaluated("&cAusdruck"), "N:42");
  EXPECT_EQ(evaluated("&cAusdruck + 1"), "N:43");
  scope.declare("cA", "nW");
  scope.declare("cB", "ert");
  // The parentheses are evaluated first and give the text "nWert", which is then evaluated to 21.
  EXPECT_EQ(evaluated("&(cA + cB)"), "N:21");
}

TEST_F(Macros, FollowTheNamedValueFromOneEvaluationToTheNext) {
  scope.declare("cAusdruck", "1");
  // Compiled once, evaluated twice: the text must be fetched at each evaluate(), giving 1 and then
  // 4.
  auto compiled = compile("&cAusdruck");
  EXPECT_EQ(compiled->evaluate().num(), 1);
  memvars().set("cAusdruck", "2 + 2");
  EXPECT_EQ(compiled->evaluate().num(), 4);
}

// A value named by a variable: "&cZiel := ..." writes the value cZiel names.
TEST_F(Macros, TakeAssignments) {
  scope.declare("cZiel", "nZiel");
  scope.declare("nZiel", 0);
  EXPECT_EQ(evaluated("&cZiel := 5"), "N:5");
  EXPECT_EQ(memvars().number("nZiel"), 5);
}

TEST_F(Macros, ReportTextsThatAreNoExpressionOrNoText) {
  scope.declare("cKaputt", "1 +");
  scope.declare("nZahl", 5);
  // Names itself, so following it would never end; the Limit kind tells this apart from a faulty
  // text.
  scope.declare("cSelbst", "&cSelbst");
  EXPECT_THROW(evaluate("&cKaputt"), Error);
  EXPECT_THROW(evaluate("&nZahl"), Error);
  EXPECT_THROW(evaluate("&gibtsnicht"), Error);
  try {
    evaluate("&cSelbst");
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Limit);
  }
}

}  // namespace
}  // namespace rt::expr
