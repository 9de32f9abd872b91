/*
 * Pins down by example how values round, compare, count as empty, hand out their contents and get
 * padded. Rounding is tested twice, on hand-picked figures and then against a slow reference over
 * generated amounts. The tests share no state, so they can run in any order.
 */
#include "rt/core/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/error.h"

namespace rt {
namespace {

using namespace rt::literals;

// 1.005 is stored slightly below 1.005, yet two decimals must give 1.01: the decimal figure
// decides, not the binary one. Negative decimals round left of the point, so 1250 to -2 gives
// 1300. 1e300 to 20 decimals must come back unchanged, although scaling it by 1e20 would overflow
// a double.
TEST(RoundHalfAway, RoundsTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  for (const Case& c :
       {Case{1.005, 2, 1.01}, Case{-1.005, 2, -1.01}, Case{2.675, 2, 2.68}, Case{-2.5, 0, -3}, Case{2.5, 0, 3},
        Case{0.49999999, 0, 0}, Case{1.4999, 3, 1.5}, Case{1234.5678, -2, 1200}, Case{1250, -2, 1300},
        Case{0.125, 2, 0.13}, Case{1e15 + 0.25, 0, 1e15}, Case{0, 2, 0}, Case{1e300, 20, 1e300}})
    EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.rounded) << c.value << " to " << c.decimals;
}

// The rule written the slow way: through the value's 15-digit text and the
// scaled value's, the way a clerk reads the figures.
double roundedThroughText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  const double scale = std::pow(10.0, decimals);
  // The product picks up binary noise of its own: 1.005 * 100 comes out just below 100.5, and 15
  // digits make it 100.5 again. std::round then gives 101, and the division 1.01.
  std::snprintf(text, sizeof text, "%.15g", std::strtod(text, nullptr) * scale);
  return std::round(std::strtod(text, nullptr)) / scale;
}

TEST(RoundHalfAway, AgreesWithRoundingTheShortestTextOnEveryKindOfValue) {
  std::mt19937_64 random(65);
  std::vector<double> values = {
      1e14 + 0.5, 1e14 + 1.5, 999999999999999.9,    0.1 + 0.2, 1.0049999999,          0.0049999999999,
      12345.675,  1e-8,       9.999999999999995e-8, 0.285,     4503599627370495.5 / 8};
  for (int i = 0; i < 200000; ++i) {
    // The cast comes before the subtraction because the generator's numbers are unsigned and would
    // wrap instead of going below zero.
    const auto cents = static_cast<long long>(random() % 2'000'000'000) - 1'000'000'000;
    switch (i % 4) {
      case 0: values.push_back(static_cast<double>(cents) / 100); break;
      case 1: values.push_back(static_cast<double>(cents) / 1000 + static_cast<double>(cents % 97) / 100); break;
      case 2: values.push_back(static_cast<double>(cents) * 0.19 / 1.19); break;
      default: {
        // Drawing the exponent evenly gives each power of ten its share. A plain draw up to 1e16
        // would hardly ever hit a value below 1.
        std::uniform_real_distribution<double> exponent(-9, 16);
        values.push_back(std::pow(10.0, exponent(random)) * (cents < 0 ? -1 : 1));
      }
    }
  }
  for (double value : values)
    for (int decimals : {0, 1, 2, 3, 6})
      ASSERT_EQ(roundHalfAway(value, decimals), roundedThroughText(value, decimals))
          << std::setprecision(17) << value << " to " << decimals;
}

// Only the right text may be the shorter one. Case and trailing blanks count in both modes, so
// "abc" does not match "abc ".
TEST(TextMatches, PrefixRuleUnlessExact) {
  struct Case {
    const char* left;
    const char* right;
    bool prefix;
    bool exact;
  };
  for (const Case& c :
       {Case{"Mueller", "Mu", true, false}, Case{"Mu", "Mueller", false, false}, Case{"abc", "", true, false},
        Case{"", "", true, true}, Case{"", "a", false, false}, Case{"abc", "abc", true, true},
        Case{"abc ", "abc", true, false}, Case{"abc", "abc ", false, false}, Case{"Abc", "abc", false, false}}) {
    EXPECT_EQ(textMatches(c.left, c.right, false), c.prefix) << c.left << " = " << c.right;
    EXPECT_EQ(textMatches(c.left, c.right, true), c.exact) << c.left << " == " << c.right;
  }
}

TEST(Value, EqualityByType) {
  EXPECT_TRUE(valuesEqual(Value("Schmidt"), Value("Sch"), false));
  EXPECT_FALSE(valuesEqual(Value("Schmidt"), Value("Sch"), true));
  EXPECT_TRUE(valuesEqual(Value::memo("Notiz\r\n"), Value("Notiz"), false));
  EXPECT_TRUE(valuesEqual(Value(2.5), Value::number(2.5, 10, 2), true));
  EXPECT_TRUE(valuesEqual(Value(Date::fromYmd(2024, 1, 1)), Value(Date::fromYmd(2024, 1, 1)), true));
  // Different types are simply unequal here, while compareValues throws on the same pair.
  EXPECT_FALSE(valuesEqual(Value(1), Value("1"), false));
  EXPECT_TRUE(valuesEqual(Value(), Value(), false));
  Value array = Value::array({1, 2});
  EXPECT_TRUE(valuesEqual(array, array, true));
  // Arrays are equal by identity: a second array with the same elements is another array.
  EXPECT_FALSE(valuesEqual(array, Value::array({1, 2}), true));
}

TEST(Value, Ordering) {
  // In code page 850 "ä" is byte 0x84, above "u", so comparing plain bytes would put Mäder after
  // Mueller.
  EXPECT_LT(compareValues(Value("Mäder"_cp850), Value("Mueller")), 0);
  EXPECT_GT(compareValues(Value(3), Value(2.5)), 0);
  EXPECT_LT(compareValues(Value(Date()), Value(Date::fromYmd(1900, 1, 1))), 0);
  EXPECT_LT(compareValues(Value(false), Value(true)), 0);
  EXPECT_EQ(compareValues(Value(), Value()), 0);
  EXPECT_THROW(compareValues(Value(1), Value("1")), Error);
  EXPECT_THROW(compareValues(Value::array(), Value::array()), Error);
}

TEST(Value, Emptiness) {
  for (const Value& empty :
       {Value(), Value(""), Value("  \t"), Value::memo("\r\n"), Value(0), Value(Date()), Value(false), Value::array()})
    EXPECT_TRUE(isEmpty(empty)) << static_cast<char>(empty.type());
  // One element makes an array full even when that element is itself empty, and 0.01 is not taken
  // for zero.
  for (const Value& full : {Value(" x"), Value(0.01), Value(Date::fromYmd(2024, 1, 1)), Value(true),
                            Value::array({Value()}), Value::routine([](std::vector<Value>&) { return Value(); })})
    EXPECT_FALSE(isEmpty(full)) << static_cast<char>(full.type());
}

TEST(Value, TypesAndAccessors) {
  Value field = Value::number(12.5, 8, 2);
  EXPECT_EQ(field.type(), Type::Number);
  EXPECT_EQ(field.numberWithFormat().width, 8);
  EXPECT_EQ(field.numberWithFormat().decimals, 2);
  EXPECT_EQ(Value(3).numberWithFormat().width, 0);
  EXPECT_EQ(Value::memo("x").type(), Type::Memo);
  EXPECT_EQ(Value::memo("x").text(), "x");
  EXPECT_THROW(field.text(), Error);
  EXPECT_THROW(Value("x").num(), Error);
  EXPECT_THROW(Value().date(), Error);
  EXPECT_THROW(Value(1).elements(), Error);
}

TEST(Value, RoutinesHandValuesBackThroughTheirArguments) {
  Value routine = Value::routine([](std::vector<Value>& args) {
    args[0] = Value("changed");
    return Value(static_cast<int>(args.size()));
  });
  std::vector<Value> args = {Value("original"), Value(2)};
  EXPECT_EQ(routine.call(args).num(), 2);
  EXPECT_EQ(args[0].text(), "changed");
  // The routine writes args[0], so it must be given at least one argument.
  EXPECT_EQ(routine.call({Value()}).num(), 1);
}

TEST(Value, PaddingAndTrimming) {
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  EXPECT_EQ(padRight("abcdef", 4), "abcd");
  EXPECT_EQ(padLeft("7", 3), "  7");
  // Text that is too long loses its end on either side of padding: the first characters stay, not
  // the last.
  EXPECT_EQ(padLeft("12345", 3), "123");
  EXPECT_EQ(trimRight("  a b  "), "  a b");
  EXPECT_EQ(trimLeft("  a b  "), "a b  ");
  EXPECT_EQ(trim("   "), "");
}

}  // namespace
}  // namespace rt
