/*
 * Holds the digit shortcuts against formatNumber and parseNumber as the reference, so no expected
 * text or value is written out here. Each test first goes through hand-picked edge cases and then
 * through 100000 generated ones, mixed so that both the shortcut and its fallback are reached.
 */
#include "rt/db/stored_number.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "rt/core/number.h"

namespace rt::db {
namespace {

struct Shape {
  int width;
  int decimals;
};

// The shortcut must give exactly what the general conversion gives, asterisks,
// rounding half away from zero and the sign of a rounded zero included.
TEST(StoredNumberTest, TextEqualsTheGeneralConversion) {
  const double values[] = {0.0,     -0.0,        1.005,     2.675,   -1.005,    0.5,      -0.5,    1.5,
                           2.5,     12.34,       -12.34,    99.995,  -0.001,    0.004999, 123456,  1234567,
                           -999999, 1e15,        -1e15,     9.99e14, 1e-7,      0.1 + 0.2, 1.0 / 3, 999999.995,
                           1e300,   -1e300,      NAN,       INFINITY, -INFINITY, 4503599627370497.0};
  // {20, 15} sits at the shortcut's limit of decimals: 0.5 scales to 5e14 and stays in it, 1.5 to
  // 1.5e15 and falls back. 1234567 in {6, 0} is one digit too long and gives six asterisks.
  const Shape shapes[] = {{1, 0}, {6, 0}, {8, 2}, {10, 2}, {12, 4}, {20, 15}, {3, 1}, {19, 0}};
  for (double value : values)
    for (Shape shape : shapes)
      EXPECT_EQ(storedNumberText(value, shape.width, shape.decimals), formatNumber(value, shape.width, shape.decimals))
          << value << " in " << shape.width << "," << shape.decimals;

  // The fixed seed repeats the same sequence, so a failure can be reproduced.
  std::mt19937_64 random(99);
  for (int i = 0; i < 100000; ++i) {
    Shape shape = shapes[random() % std::size(shapes)];
    double value = 0;
    switch (i % 3) {
      // Whole hundredths from -10000000.00 to 9999999.99, which the shortcut takes at two or more
      // decimals while the scaled value stays below 1e15.
      case 0: value = static_cast<double>(static_cast<long long>(random() % 2000000000) - 1000000000) / 100; break;
      // Arbitrary binary fractions, which seldom equal a short decimal and so mostly need
      // rounding.
      case 1: value = std::ldexp(static_cast<double>(random() % (1ull << 53)), static_cast<int>(random() % 60) - 60); break;
      // Up to seven decimals, so the shape decides: 12.345 is exact at four decimals and rounded
      // at two.
      default: value = static_cast<double>(static_cast<long long>(random() % 200000) - 100000) / std::pow(10, random() % 8);
    }
    ASSERT_EQ(storedNumberText(value, shape.width, shape.decimals), formatNumber(value, shape.width, shape.decimals))
        << value << " in " << shape.width << "," << shape.decimals;
  }
}

TEST(StoredNumberTest, ValueEqualsTheGeneralConversion) {
  // The long zero-led text has only three significant digits and stays in the shortcut;
  // 1000000000000000 has sixteen and does not.
  const char* texts[] = {"",         "   ",           "-",          ".",           "-.",          "0",
                         "-0",       "  12.50",       "12,50",      "12ab",        "+7",          "1.2.3",
                         "  -3.25 ", "0.000000000000000001",        "123456789012345678", "999999999999999",
                         "1000000000000000", "0000000000000000012.5", "\t5", "-0.00", "1e5"};
  for (const char* text : texts) {
    double fast = storedNumberValue(text), general = parseNumber(text);
    EXPECT_EQ(fast, general) << '"' << text << '"';
    // Zero and negative zero compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(fast), std::signbit(general)) << '"' << text << '"';
  }
  std::mt19937_64 random(17);
  for (int i = 0; i < 100000; ++i) {
    // Twelve whole digits with six decimals exceed 15 digits, so some of these texts reach the
    // fallback.
    std::string text = formatNumber(static_cast<double>(static_cast<long long>(random() % 2000000000000) - 1000000000000) /
                                        std::pow(10, random() % 7),
                                    20, static_cast<int>(random() % 7));
    ASSERT_EQ(storedNumberValue(text), parseNumber(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace rt::db
