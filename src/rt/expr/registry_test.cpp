/*
 * Checks the registry from both sides: through its own calls by name and through expressions that
 * call the routines. The tests work on the one registry of the process and mostly leave their
 * routines in it, so each test uses names of its own and "GibtsNicht" must stay unregistered.
 */
#include "rt/expr/registry.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/expr_testing.h"
#include "rt/expr/expression.h"

namespace rt::expr {
namespace {

using testing::evaluated;

TEST(Routines, AreFoundWithoutRegardToCase) {
  // Registered in mixed case and asked for in three other spellings, so that neither side can rely
  // on the case given.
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

TEST(Routines, RemovedAreMissingAndCanComeAgain) {
  routines().add("Weg", [](std::vector<Value>&) { return Value(1); });
  routines().remove("WEG");
  EXPECT_FALSE(routines().has("Weg"));
  // Both ways to miss a name are seen in these tests: callIfRegistered() answers nil where call()
  // raises an error.
  EXPECT_TRUE(callIfRegistered("Weg").isNil());
  // After a removal this makes a fresh entry, and the lookup finds the new routine with its 2.
  routines().add("Weg", [](std::vector<Value>&) { return Value(2); });
  EXPECT_EQ(routines().call("weg").num(), 2);
}

TEST(Routines, CalledIfRegisteredRunOrAnswerNil) {
  EXPECT_TRUE(callIfRegistered("GibtsNicht", {Value(1)}).isNil());
  routines().add("Doppelt", [](std::vector<Value>& arguments) { return Value(2 * arguments.at(0).num()); });
  EXPECT_EQ(callIfRegistered("DOPPELT", {Value(21)}).num(), 42);
}

// Left out or nil: the fallback. Of another type: an Argument error naming
// the routine, whichever reader asks.
TEST(Routines, ReadTheirArgumentsOneWay) {
  routines().add("Lesen", [](std::vector<Value>& arguments) {
    // One reader for each argument type, each with a fallback that differs from the values passed
    // below.
    const ArgumentReader read(arguments);
    std::string seen = read.text(0, "-") + "|" + std::to_string(read.number(1, -1)) + "|" +
                       std::to_string(read.count(2, 7)) + "|" + (read.logical(3, true) ? "T" : "F") + "|" +
                       std::to_string(read.array(4).size());
    return Value(seen);
  });
  const Value list = Value::array({1, 2});
  // The count 3.9 loses its fraction and is read as 3; the 1.500000 is merely how std::to_string
  // writes a number.
  EXPECT_EQ(routines().call("Lesen", {"a", 1.5, 3.9, false, list}).text(), "a|1.500000|3|F|2");
  EXPECT_EQ(routines().call("Lesen").text(), "-|-1.000000|7|T|0");
  // Four commas make five omitted arguments, so the answer matches the call without any.
  EXPECT_EQ(evaluated("lesen(, , , , )"), "C:-|-1.000000|7|T|0");
  // In each list the last element has the wrong type and those before it are right. The size in
  // the trace therefore tells which reader failed: 1 is the text, 5 the array.
  const std::vector<Value> wrong[] = {{1}, {"a", "b"}, {"a", 1, true}, {"a", 1, 2, "j"}, {"a", 1, 2, true, "x"}};
  for (const std::vector<Value>& arguments : wrong) {
    SCOPED_TRACE(arguments.size());
    try {
      // The elements are const and fit neither overload of call(), hence the copy.
      routines().call("Lesen", std::vector<Value>(arguments));
      ADD_FAILURE() << "read as it was";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Argument);
      EXPECT_EQ(error.operation(), "Lesen");
    }
  }
}

TEST(Routines, HandValuesBackThroughTheirArguments) {
  routines().add("Raten", [](std::vector<Value>& arguments) {
    arguments[1] = Value(arguments[0].num() / 2);
    return Value(true);
  });
  // The vector is passed by name, so the routine works on this very object and its 10 / 2 arrives
  // in the second element. That element must exist beforehand, since the routine assigns to it
  // without growing the vector.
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
  // The omitted third argument reaches the routine as nil in its place, shown as "-", and does not
  // move 'b' forward.
  EXPECT_EQ(evaluated("strtest('a', 1, , 'b')"), "C:a#-b");
  EXPECT_EQ(evaluated("STRTEST()"), "C:");
}

TEST(Routines, ReplacedLaterAreSeenByExpressionsCompiledBefore) {
  routines().add("Wert", [](std::vector<Value>&) { return Value(1); });
  auto compiled = compile("wert() + 1");
  routines().add("WERT", [](std::vector<Value>&) { return Value(41); });
  // The old routine would give 1 + 1; 42 shows that the compiled call found the new one, though it
  // was registered in another spelling.
  EXPECT_EQ(compiled->evaluate().num(), 42);
}

TEST(Routines, ShowTheirNameOnTheCallChainWhileTheyRun) {
  std::vector<std::string> seen;
  routines().add("Drucken", [&](std::vector<Value>&) {
    // Copied from inside the routine, because its name is on the chain only while it runs. The
    // name expected is the registered "Drucken", not the spelling in the expression.
    seen = callChain();
    return Value();
  });
  evaluate("drucken()");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "Drucken");
}

// A routine's own fault reaches the caller as the routine raised it.
TEST(Routines, LetTheirOwnFaultsTravelUnchanged) {
  // The return type must be written out: the body only throws, so the lambda would otherwise
  // return void and not fit a routine.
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
