/*
 * Checks the number formatters mostly through evaluated expressions, so that the registered names
 * and their arguments are covered along with the results. Each row pairs an expression with its
 * exact text, blanks included, and values set within a test change the label, switch or picture
 * for the rows after them.
 */
#include "print/formatters.h"

#include <gtest/gtest.h>

#include "print/print_testing.h"
#include "print/print_values.h"
#include "print/registration.h"
#include "rt/expr/expression.h"

namespace print {
namespace {

class Formatters : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    registerPrint();
  }

  struct Case {
    const char* expression;
    const char* expected;
  };
  void expectTexts(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(rt::expr::evaluate(c.expression).text(), c.expected) << c.expression;
  }
};

TEST_F(Formatters, AmountsByNameAsStoredExpressionsCallThem) {
  // A number too wide for its field becomes stars. The -2.005 must round to -2.01 although its
  // nearest binary value lies slightly closer to zero.
  expectTexts({
      {"StrP(1234.5, 10, 2)", "   1234.50"},
      {"StrL(1234.5, 10, 2)", "1234.50"},
      {"StrL(1234.5, 10)", "1234.50"},
      {"StrPE(1234.5, 10, 2)", "   1234.50 EUR"},
      {"StrEP(1234.5, 10, 2)", "EUR    1234.50"},
      {"StrP(123456, 5, 0)", "*****"},
      {"StrP(-2.005, 6, 2)", " -2.01"},
      {"StrX(42, 6, 0)", "000042"},
      {"StrS(3.5, 6, 2)", "003.50"},
      {"StrV(7, 3, 0)", "007"},
      {"StrS(123456, 4, 0)", "****"},
      {"StrU(14.3)", "14.30 Uhr"},
      {"StrU(9.5)", " 9.50 Uhr"},
      {"StrU(0.01)", " 0.01 Uhr"},
      {"StrU(12)", "12.00 Uhr"},
      {"StrU(0)", ""},
  });
  // The currency label is read at every call.
  setValue("w_g", "DM ");
  // The label is used untrimmed: "DM " plus the separating blank plus "   1" puts five blanks
  // before the 1.
  expectTexts({{"StrPE(1234.5, 10, 2)", "   1234.50 DM "}, {"StrEP(1, 4, 0)", "DM     1"}});
}

TEST_F(Formatters, TheCommaSwitchTakesThePicture) {
  setValue("cKomma", ",");
  expectTexts({
      {"StrP(1234.5, 10, 2)", " 1,234.50"},
      {"StrL(1234.5, 10, 2)", "1,234.50"},
      {"StrP(12.5, 10, 2)", "    12.50"},
      {"StrL(1234, 10, 0)", "1234"},
      {"StrL(1234.5, 3)", "1,234.50"},  // the width plays no part unless the decimals are 0
      {"StrPE(5, 10, 2)", "     5.00 EUR"},
  });
  setValue("cPicture", "@ 999.9");
  // The picture alone settles the decimals, so 12.25 gives one place although two are asked for.
  expectTexts({{"StrP(12.25, 10, 2)", " 12.3"}});
}

TEST_F(Formatters, KWertReadsGermanNumbers) {
  struct Case {
    rt::Value value;
    double expected;
  };
  // Points are dropped wherever they stand, so "1,234.56" becomes "1,23456" and reads as 1.23456.
  for (const Case& c : {
           Case{"1.234,56", 1234.56},
           Case{"1.234.567,89", 1234567.89},
           Case{"12,5", 12.5},
           Case{"12.500", 12500},
           Case{"1,234.56", 1.23456},
           Case{"-1.234,56", -1234.56},
           Case{"12,50 EUR", 12.5},
           Case{"", 0},
           Case{"abc", 0},
           Case{7.25, 7.25},
           Case{rt::Date::fromYmd(2024, 2, 29), 0},
           Case{rt::Value(), 0},
       })
    EXPECT_DOUBLE_EQ(KWert(c.value), c.expected) << (c.value.isText() ? c.value.text() : "not a text");
  EXPECT_DOUBLE_EQ(rt::expr::evaluate("KWert('3,5') * 2").num(), 7);
}

}  // namespace
}  // namespace print
