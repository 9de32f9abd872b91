#include "rt/expr/registry.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/expr/expr_testing.h"
#include "rt/expr/expression.h"

namespace rt::expr {
namespace {

using testing::evaluated;

TEST(Routines, AreFoundWithoutRegardToCase) {
  routines().add("UpBest1", [](std::vector<Value>&) { return Value("eins"); });
  EXPECT_TRUE(routines().has("UPBEST1"));
  EXPECT_TRUE(routines().has("upbest1"));
  ASSERT_NE(routines().find("upBEST1"), nullptr);
  EXPECT_EQ(routines().call("upbest1").text(), "eins");
}

// A menu item whose routine is missing does nothing: it asks first.
TEST(Routines, AnswerNothingForAMissingName) {
  EXPECT_FALSE(routines().has("GibtsNicht"));
  EXPECT_EQ(routines().find("GibtsNicht"), nullptr);
  try {
    routines().call("GibtsNicht");
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Unknown);
    EXPECT_NE(error.description().find("GibtsNicht"), std::string::npos);
  }
}

TEST(Routines, HandValuesBackThroughTheirArguments) {
  routines().add("Raten", [](std::vector<Value>& arguments) {
    arguments[1] = Value(arguments[0].num() / 2);
    return Value(true);
  });
  std::vector<Value> arguments{Value(10), Value()};
  EXPECT_TRUE(routines().call("RATEN", arguments).logical());
  EXPECT_EQ(arguments[1].num(), 5);
}

TEST(Routines, AreCalledFromExpressionsWithTheirArguments) {
  routines().add("StrTest", [](std::vector<Value>& arguments) {
    std::string text;
    for (const Value& argument : arguments) text += argument.isNil() ? "-" : argument.isText() ? argument.text() : "#";
    return Value(text);
  });
  EXPECT_EQ(evaluated("strtest('a', 1, , 'b')"), "C:a#-b");
  EXPECT_EQ(evaluated("STRTEST()"), "C:");
}

TEST(Routines, ReplacedLaterAreSeenByExpressionsCompiledBefore) {
  routines().add("Wert", [](std::vector<Value>&) { return Value(1); });
  auto compiled = compile("wert() + 1");
  routines().add("WERT", [](std::vector<Value>&) { return Value(41); });
  EXPECT_EQ(compiled->evaluate().num(), 42);
}

TEST(Routines, ShowTheirNameOnTheCallChainWhileTheyRun) {
  std::vector<std::string> seen;
  routines().add("Drucken", [&](std::vector<Value>&) {
    seen = callChain();
    return Value();
  });
  evaluate("drucken()");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "Drucken");
}

// A routine's own fault reaches the caller as the routine raised it.
TEST(Routines, LetTheirOwnFaultsTravelUnchanged) {
  routines().add("Kaputt", [](std::vector<Value>&) -> Value {
    throw Error(Error::Kind::File, "Oeffnen", "Datei fehlt", "BEST.DBF");
  });
  try {
    evaluate("1 + kaputt()");
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::File);
    EXPECT_EQ(error.description(), "Datei fehlt");
    EXPECT_EQ(error.file(), "BEST.DBF");
  }
}

}  // namespace
}  // namespace rt::expr
