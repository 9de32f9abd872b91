/*
 * Checks the expression language from text to value, to fault and to side effect. Most tables hold
 * rows for the Evaluates or the Fails suite, whose bodies stand here; the fixtures below them open
 * a private scope of named values and evaluate texts against it. The stored-text tests register
 * routines with visible side effects, to show both what is refused and that nothing ran.
 */
#include "rt/expr/expression.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/expr/expr_testing.h"
#include "rt/expr/registry.h"

namespace rt::expr {
namespace {

using testing::Case;
using testing::evaluated;
using testing::Evaluates;

// Runs the rows of every Evaluates table linked into the program, those of other test files
// included.
TEST_P(Evaluates, ToTheExpectedValue) { EXPECT_EQ(evaluated(GetParam().text), GetParam().expected) << GetParam().text; }

// A literal keeps the decimals it is written with: 12.50 stays "N:12.50", though its value equals
// 12.5.
INSTANTIATE_TEST_SUITE_P(Literals, Evaluates,
                         ::testing::Values(Case{"12", "N:12"}, Case{"12.50", "N:12.50"}, Case{".5", "N:0.5"},
                                           Case{"'abc'", "C:abc"}, Case{"\"a'b\"", "C:a'b"}, Case{"''", "C:"},
                                           Case{".T.", "L:T"}, Case{".f.", "L:F"}, Case{".y.", "L:T"},
                                           Case{".n.", "L:F"}, Case{"nil", "U"}));

// The decimals follow the operator: a sum takes the larger count (1.5+1.25 gives two), a product
// adds them (1.5*1.25 gives three), and 10/4 shows two. The sign binds tighter than the power, so
// -2**2 is (-2)**2 = 4. Operators of equal rank go from left to right: 2*3%4 is 6%4 = 2, not 2*3 =
// 6. The comparisons with 0.3 hold although the binary sums differ in the last digits.
INSTANTIATE_TEST_SUITE_P(Arithmetic, Evaluates,
                         ::testing::Values(Case{"1+2*3", "N:7"}, Case{"(1+2)*3", "N:9"}, Case{"10/4", "N:2.50"},
                                           Case{"1/3*3", "N:1.00"}, Case{"7%3", "N:1"}, Case{"2**3", "N:8.00"},
                                           Case{"2^10", "N:1024.00"}, Case{"-2**2", "N:4.00"},
                                           Case{"1.5+1.25", "N:2.75"}, Case{"1.5*1.25", "N:1.875"},
                                           Case{"-(3)", "N:-3"}, Case{"+3", "N:3"}, Case{"10-2-3", "N:5"},
                                           Case{"2*3%4", "N:2"}, Case{"0.1+0.2 = 0.3", "L:T"},
                                           Case{"0.1+0.2 == 0.3", "L:T"}, Case{"1.10+2.20 >= 3.30", "L:T"}));

// Minus joins texts too, but moves the trailing blanks of the left one to the end: 'ab  '-'cd'
// gives "abcd  ". The longer chains check that joining several parts gives the same text as
// joining them pair by pair; str(7) without a width fills ten places.
INSTANTIATE_TEST_SUITE_P(Texts, Evaluates,
                         ::testing::Values(Case{"'ab'+'cd'", "C:abcd"}, Case{"'ab  '-'cd'", "C:abcd  "},
                                           Case{"'ab'-'cd'", "C:abcd"}, Case{"'a'+'b'+'c'", "C:abc"},
                                           Case{"'ab'+str(12,3)+'c'+str(7)", "C:ab 12c         7"},
                                           Case{"'a'+('b'+'c')+'d'", "C:abcd"}, Case{"1+2+3.5", "N:6.5"},
                                           Case{"'a'+'b'-'c'+'d'", "C:abcd"}));

// From 01.01. to 01.03.2024 are 31 + 29 = 60 days. The fraction of a day count is cut, so 1.9 adds
// one day, and the empty date stays empty whatever is added.
INSTANTIATE_TEST_SUITE_P(Dates, Evaluates,
                         ::testing::Values(Case{"CtoD('01.03.2024')-1", "D:20240229"},
                                           Case{"1+CtoD('31.12.2023')", "D:20240101"},
                                           Case{"CtoD('01.03.2024')-CtoD('01.01.2024')", "N:60"},
                                           Case{"CtoD('')+5", "D:        "},
                                           Case{"CtoD('01.01.2024')+1.9", "D:20240102"}));

// "=" is the prefix rule: the left text matches when it begins with the right
// one; "==" is exact; the orderings cut the left text to the right one's
// length, so that ">=" agrees with "=".
INSTANTIATE_TEST_SUITE_P(
    Comparisons, Evaluates,
    ::testing::Values(Case{"'abc'='ab'", "L:T"}, Case{"'ab'='abc'", "L:F"}, Case{"'abc'=''", "L:T"},
                      Case{"'abc'==''", "L:F"}, Case{"'abc'=='abc'", "L:T"}, Case{"'abc '=='abc'", "L:F"},
                      Case{"'abc'!='ab'", "L:F"}, Case{"'abc'<>'abd'", "L:T"}, Case{"'abc'#'abc'", "L:F"},
                      Case{"'abc'>'ab'", "L:F"}, Case{"'abc'>='ab'", "L:T"}, Case{"'ab'<'abc'", "L:T"},
                      Case{"'abd'>'abc'", "L:T"}, Case{"2<10", "L:T"}, Case{"'2'<'10'", "L:F"}, Case{"3<=3", "L:T"},
                      Case{"'b'$'abc'", "L:T"}, Case{"'B'$'abc'", "L:F"}, Case{"''$'abc'", "L:F"},
                      Case{"CtoD('')<CtoD('01.01.2000')", "L:T"}, Case{".F.<.T.", "L:T"}, Case{"nil=nil", "L:T"},
                      Case{"1=nil", "L:F"}, Case{"CtoD('01.01.2000')=CtoD('1.1.2000')", "L:T"}));

// The right side is not evaluated once the left one decides, nor is the branch iif does not
// choose: 1/0 and the unknown name nirgends would otherwise be faults. A comparison binds tighter
// than .NOT., so .NOT. 1=2 is .NOT. (1=2). A list in parentheses gives its last value.
INSTANTIATE_TEST_SUITE_P(Logic, Evaluates,
                         ::testing::Values(Case{".T. .and. .F.", "L:F"}, Case{".T..or..F.", "L:T"}, Case{"!.T.", "L:F"},
                                           Case{".NOT. 1=2", "L:T"}, Case{".not.1=1.and..t.", "L:F"},
                                           Case{"1=1 .or. 1/0=1", "L:T"}, Case{".f. .and. nirgends", "L:F"},
                                           Case{"1=2.or.2=2", "L:T"}, Case{"iif(1<2,'a','b')", "C:a"},
                                           Case{"iif(.f., 1/0, 2)", "N:2"}, Case{"IF(.T.,1,2)", "N:1"},
                                           Case{"(1, 2, 'x')", "C:x"}));

// Each test gets a new fixture object and with it a scope of its own.
class NamedValues : public ::testing::Test {
 protected:
  Memvars::PrivateScope scope{memvars()};
};

TEST_F(NamedValues, AreReadByNameWithoutRegardToCase) {
  scope.declare("nAuf2", 12);
  scope.declare("datbis", Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(evaluated("NAUF2 * 2"), "N:24");
  // Both prefixes reach the same value: 12 + 12 = 24.
  EXPECT_EQ(evaluated("M->nauf2 + memvar->nAuf2"), "N:24");
  EXPECT_EQ(evaluated("datbis - 1"), "D:20240229");
}

TEST_F(NamedValues, TakeAssignmentsAndCreateMissingOnes) {
  scope.declare("cKomma", ".");
  scope.declare("nNeu");
  EXPECT_EQ(evaluated("cKomma := ','"), "C:,");
  EXPECT_EQ(memvars().text("CKOMMA"), ",");
  // The chain runs from right to left: nZweit is created with 3, and that assignment's value goes
  // on to nNeu.
  EXPECT_EQ(evaluated("nNeu := M->nZweit := 3"), "N:3");
  EXPECT_EQ(memvars().number("nZweit"), 3);
  // The text created nZweit without a declaration in the scope, so the test releases it itself.
  memvars().release("nZweit");
}

// The compiled form holds the name, not its value: 1 + 1 = 2, and after the change 41 + 1 = 42
// without compiling again.
TEST(Compiled, EvaluatesAgainWithTheValuesOfTheMoment) {
  Memvars::PrivateScope scope(memvars());
  scope.declare("nZahl", 1);
  auto compiled = compile("nZahl + 1");
  EXPECT_EQ(compiled->text(), "nZahl + 1");
  EXPECT_EQ(compiled->evaluate().num(), 2);
  memvars().set("nZahl", 41);
  EXPECT_EQ(compiled->evaluate().num(), 42);
}

// The answer comes from the form of the text alone; cName need not exist.
TEST(Compiled, TellsWhetherItCanTakeAValue) {
  EXPECT_TRUE(compile("cName")->assignable());
  EXPECT_TRUE(compile("M->cName")->assignable());
  EXPECT_FALSE(compile("cName + 'x'")->assignable());
  // Compiling "1" is no fault; only giving it a value is.
  EXPECT_THROW(compile("1")->assign(Value(2)), Error);
}

// A text, the kind of fault it must give and the place the message must name.
struct Fault {
  const char* text;
  Error::Kind kind;
  int position;
};

class Fails : public ::testing::TestWithParam<Fault> {};

// Every fault names the text and the place, counted from 1.
TEST_P(Fails, WithTheTextAndThePosition) {
  const Fault& fault = GetParam();
  try {
    evaluate(fault.text);
    FAIL() << fault.text;
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), fault.kind) << fault.text << ": " << error.what();
    // The blank after the number keeps place 1 from matching a message that names place 12.
    EXPECT_NE(error.description().find("Stelle " + std::to_string(fault.position) + " "), std::string::npos)
        << error.description();
    EXPECT_NE(error.description().find(fault.text), std::string::npos) << error.description();
  }
}

// A text that ends too early is at fault one past its end: "1 +" has three characters and fails at
// 4, the empty text at 1. An open quote is reported where it begins, a wrong number of arguments
// at the start of the call.
INSTANTIATE_TEST_SUITE_P(
    WhenCompiling, Fails,
    ::testing::Values(Fault{"1 +", Error::Kind::Syntax, 4}, Fault{"(1", Error::Kind::Syntax, 3},
                      Fault{"'abc", Error::Kind::Syntax, 1}, Fault{"1 ? 2", Error::Kind::Syntax, 3},
                      Fault{"1 2", Error::Kind::Syntax, 3}, Fault{"", Error::Kind::Syntax, 1},
                      Fault{"a..b", Error::Kind::Syntax, 2}, Fault{"3 := 4", Error::Kind::Syntax, 3},
                      Fault{"1->", Error::Kind::Syntax, 4}, Fault{"0->feld", Error::Kind::Syntax, 1},
                      Fault{"1.5->feld", Error::Kind::Syntax, 1}, Fault{"& 3", Error::Kind::Syntax, 3},
                      Fault{"a->3", Error::Kind::Syntax, 4}, Fault{"str(1,,", Error::Kind::Syntax, 8},
                      Fault{"gibtsnicht(1)", Error::Kind::Unknown, 1}, Fault{"1 + str()", Error::Kind::Argument, 5},
                      Fault{"upper('a','b')", Error::Kind::Argument, 1},
                      Fault{"iif(.t.,1)", Error::Kind::Argument, 1}));

// An operator's fault lies at the operator, not at the operand: in "2 * (1/0)" that is the slash,
// 7. In a chain it is the first operator that cannot go on: "1 + 2 + 'a' + 'b'" adds up to 3 and
// fails at the second plus, 7.
INSTANTIATE_TEST_SUITE_P(
    WhenEvaluating, Fails,
    ::testing::Values(Fault{"nirgends + 1", Error::Kind::Unknown, 1}, Fault{"M->nirgends", Error::Kind::Unknown, 1},
                      Fault{"1 + 'a'", Error::Kind::Argument, 3}, Fault{"2 * (1/0)", Error::Kind::Argument, 7},
                      Fault{"5 % 0", Error::Kind::Argument, 3}, Fault{"iif(1, 2, 3)", Error::Kind::Argument, 1},
                      Fault{"1 = 'a'", Error::Kind::Argument, 3}, Fault{"'a' < 1", Error::Kind::Argument, 5},
                      Fault{"1 $ 'a'", Error::Kind::Argument, 3}, Fault{".t. .and. 1", Error::Kind::Argument, 5},
                      Fault{"!'a'", Error::Kind::Argument, 1}, Fault{"-'a'", Error::Kind::Argument, 1},
                      Fault{"CtoD('31.12.9999')+1", Error::Kind::Argument, 19},
                      Fault{"upper(12)", Error::Kind::Argument, 1}, Fault{"nirgends->feld", Error::Kind::Unknown, 1},
                      Fault{"7->feld", Error::Kind::Unknown, 1}, Fault{"'a' + 'b' + 1", Error::Kind::Argument, 11},
                      Fault{"1 + 2 + 'a' + 'b'", Error::Kind::Argument, 7}));

// Texts read from files and tables may read what they like, but change nothing
// and call only the routines registered for them.
class StoredTexts : public ::testing::Test {
 protected:
  StoredTexts() {
    scope.declare("cDatver", "C:\\QIRA\\");
    scope.declare("cMakro", "cDatver := 'T:\\'");
    // The counter is static and outlives each fixture, so it starts again here for every test.
    cleanUps = 0;
    // Registered without naming its callers, which leaves it to the program's own texts.
    routines().add("Aufraeumen", [](std::vector<Value>&) {
      ++cleanUps;
      return Value(true);
    });
    routines().add(
        "Formel",
        [](std::vector<Value>& arguments) {
          // A routine called from a stored text runs as the program.
          memvars().set("nFormel", evaluate("nFormel := 2"));
          // Called with 21 it gives 42, which sets its result apart from the 2 it stores in
          // nFormel.
          return Value(arguments.at(0).num() * 2);
        },
        Routines::Callers::StoredTexts);
  }

  Memvars::PrivateScope scope{memvars()};
  // Static, so that the registered routine can count without holding a pointer to a fixture that
  // is gone after the test.
  static inline int cleanUps = 0;
};

TEST_F(StoredTexts, RefuseAssignmentsAndRoutinesNotRegisteredForThem) {
  // The last row is refused although iif would never take that branch: the check belongs to
  // compiling, not to running.
  const std::pair<const char*, Error::Kind> refused[] = {
      {"cDatver := 'T:\\'", Error::Kind::Syntax},
      {"Upper('x')+LEFT(cDatver:=\"..\\..\\tmp\\\",0)", Error::Kind::Syntax},
      {"M->cDatver := 1", Error::Kind::Syntax},
      {"Aufraeumen()", Error::Kind::Unknown},
      {"iif(.f., Aufraeumen(), 1)", Error::Kind::Unknown},
  };
  for (const auto& [text, kind] : refused) {
    try {
      compileStored(text);
      // Records the failure and goes on, so that the remaining rows are still tried.
      ADD_FAILURE() << text;
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), kind) << text;
      EXPECT_NE(error.description().find(text), std::string::npos) << error.description();
    }
  }
  // What a stored text compiles while it runs is held to the same rules.
  EXPECT_THROW(evaluateStored("&cMakro"), Error);
  EXPECT_THROW(evaluateStored("&('Aufraeumen()')"), Error);
  // TYPE answers "U" for a text that does not compile instead of passing the fault on, so the
  // refusal shows only in its result.
  EXPECT_EQ(evaluateStored("TYPE(\"cDatver := 1\")").text(), "U");
  EXPECT_EQ(memvars().text("cDatver"), "C:\\QIRA\\");
  EXPECT_EQ(cleanUps, 0);
}

TEST_F(StoredTexts, ReadAndCallBuiltInsAndTheirOwnRoutines) {
  scope.declare("nFormel", 0);
  // 21 * 2 = 42, and the path in cDatver has 8 characters: 50 in all.
  EXPECT_EQ(evaluateStored("Formel(21) + Len(Upper(cDatver))").num(), 50);
  // The 2 shows that the routine's own assignment was accepted, although a stored text was running
  // when it was called.
  EXPECT_EQ(memvars().number("nFormel"), 2);
}

// The counterpart of the refusals above: the same routine and the same macro text work when the
// program evaluates them.
TEST_F(StoredTexts, AreWhatTheProgramsOwnTextsMayGoBeyond) {
  EXPECT_EQ(evaluate("Aufraeumen()").logical(), true);
  // An assignment has the assigned text as its value.
  EXPECT_EQ(evaluate("&cMakro").text(), "T:\\");
  EXPECT_EQ(memvars().text("cDatver"), "T:\\");
  EXPECT_EQ(cleanUps, 1);
}

// Three shapes that would deepen the parser's recursion or the tree: parentheses, a long chain of
// operators and a row of signs. Each is well formed, so it is the depth alone that must end in an
// Error, before the stack runs out.
TEST(Compile, RefusesNestingDeeperThanAStoredTextNeeds) {
  std::string deep = std::string(500, '(') + "1" + std::string(500, ')');
  EXPECT_THROW(compile(deep), Error);
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += "+1";
  EXPECT_THROW(compile(chain), Error);
  std::string signs = std::string(5000, '-') + "1";
  EXPECT_THROW(compile(signs), Error);
}

}  // namespace
}  // namespace rt::expr
