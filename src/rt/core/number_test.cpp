/*
 * Checks number formatting, parsing and rounding to cents, with chosen edge cases and with many
 * generated ones. The expected results of the generated cases come from integer digits, from
 * strtod or from a running count in whole cents, not from the functions under test. The random
 * generators have fixed seeds, so a failure can be repeated.
 */
#include "rt/core/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

namespace rt {
namespace {

// One call of formatNumber and the exact text it must give, padding included.
struct Formatted {
  double value;
  int width;
  int decimals;
  const char* text;
};

class FormatNumber : public testing::TestWithParam<Formatted> {};

TEST_P(FormatNumber, RoundsHalfAwayOnTheDecimalValue) {
  const Formatted& c = GetParam();
  EXPECT_EQ(formatNumber(c.value, c.width, c.decimals), c.text) << c.value;
}

// The double for 1.005 lies just below that decimal, yet must print as 1.01; width 5 then adds one
// blank. 1e308 with 250 decimals would need 560 characters, more than the formatting buffer holds,
// and so becomes asterisks. In the last row -1 decimals count as 0, which makes 5.7 a 6.
INSTANTIATE_TEST_SUITE_P(Cases, FormatNumber,
                         testing::Values(Formatted{1.005, 5, 2, " 1.01"}, Formatted{-1.005, 6, 2, " -1.01"},
                                         Formatted{2.675, 4, 2, "2.68"}, Formatted{1.015, 4, 2, "1.02"},
                                         Formatted{0.285, 4, 2, "0.29"}, Formatted{-2.5, 3, 0, " -3"},
                                         Formatted{2.5, 3, 0, "  3"}, Formatted{0.5, 1, 0, "1"},
                                         Formatted{-0.5, 2, 0, "-1"}, Formatted{1234567.125, 10, 2, "1234567.13"},
                                         Formatted{19.99 * 3, 8, 2, "   59.97"}, Formatted{0.1 + 0.2, 6, 2, "  0.30"},
                                         Formatted{42, 6, 0, "    42"}, Formatted{42, 6, 2, " 42.00"},
                                         // a rounded zero keeps no sign
                                         Formatted{-0.004, 5, 2, " 0.00"}, Formatted{-0.4, 2, 0, " 0"},
                                         // too wide: asterisks the width long
                                         Formatted{123456, 5, 0, "*****"}, Formatted{-1234, 4, 0, "****"},
                                         Formatted{12.345, 4, 2, "****"}, Formatted{99.995, 5, 2, "*****"},
                                         Formatted{99.994, 5, 2, "99.99"}, Formatted{1e308, 12, 250, "************"},
                                         Formatted{std::numeric_limits<double>::infinity(), 4, 0, "****"},
                                         Formatted{std::numeric_limits<double>::quiet_NaN(), 4, 1, "****"},
                                         // no width, negative decimals
                                         Formatted{5, 0, 0, ""}, Formatted{5.7, 3, -1, "  6"}));

// Decimals with up to 15 digits print as their digits, whatever the double
// arithmetic on the way; the text is built here from the integer alone.
TEST(FormatNumberDecimals, PrintAsTheirDigits) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    int decimals = static_cast<int>(random() % 6);
    long long scaled = static_cast<long long>(random() % 2000000000000ull) - 1000000000000ll;
    // Dividing by 1 up to 10^11 spreads the lengths; without it nearly all numbers would have 12
    // or 13 digits. None has more than 13, within the 15 that are converted directly.
    scaled /= static_cast<long long>(std::pow(10, random() % 12));
    double value = static_cast<double>(scaled) / std::pow(10, decimals);
    std::string digits = std::to_string(std::llabs(scaled));
    if (decimals > 0) {
      // Fills up with zeros until one digit stands before the point: 5 with 2 decimals becomes
      // "005" and then "0.05". The min keeps the unsigned subtraction from wrapping when there are
      // digits enough.
      digits.insert(
          0, static_cast<std::size_t>(decimals + 1) - std::min(digits.size(), static_cast<std::size_t>(decimals + 1)),
          '0');
      digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    // The sign comes last, so that it is not counted as a digit when filling up with zeros.
    if (scaled < 0) digits.insert(0, "-");
    // Widths from 1 to 20 include many that are too narrow, where asterisks are expected.
    int width = static_cast<int>(random() % 20) + 1;
    std::string expected = static_cast<int>(digits.size()) > width
                               ? std::string(static_cast<std::size_t>(width), '*')
                               : std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
    ASSERT_EQ(formatNumber(value, width, decimals), expected) << scaled << " / 10^" << decimals;
  }
}

// Numbers written by any program read back as the nearest double, as strtod gives it.
TEST(ParseNumberDecimals, ReadAsTheNearestDouble) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 200000; ++i) {
    // Gives whole numbers of 1 to 19 digits, so that both ways through parseNumber are taken: the
    // direct one up to 15 digits and strtod beyond.
    std::string text = std::to_string(random() % 10000000000000000000ull /
                                      static_cast<unsigned long long>(std::pow(10, random() % 19)));
    // Half the texts get a point, at most 19 places from the end. The min stops it at the front,
    // so forms such as ".5" and "12." occur too.
    if (random() % 2) text.insert(text.size() - std::min<std::size_t>(text.size(), random() % 20), ".");
    if (random() % 3 == 0) text.insert(0, std::string(random() % 4, ' '));
    ASSERT_EQ(parseNumber(text), std::strtod(text.c_str(), nullptr)) << '"' << text << '"';
  }
}

struct Parsed {
  const char* text;
  double value;
};

class ParseNumber : public testing::TestWithParam<Parsed> {};

TEST_P(ParseNumber, TakesTheNumberTheTextBeginsWith) {
  // This comparison allows a few units in the last place; exact equality is asked for in the
  // random test above.
  EXPECT_DOUBLE_EQ(parseNumber(GetParam().text), GetParam().value);
}

// An exponent is not read, so " 1e5" is 1, and a blank after the sign ends the number before it
// has a digit, so "- 5" is 0. Leading zeros do not count towards the 15 digits, which keeps the
// last row on the direct way, as 125 / 10.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumber,
                         testing::Values(Parsed{"12", 12}, Parsed{"  -3.5", -3.5}, Parsed{"+7", 7}, Parsed{"12ab", 12},
                                         Parsed{"12,50", 12}, Parsed{"1.2.3", 1.2}, Parsed{"-.5", -0.5}, Parsed{"", 0},
                                         Parsed{".", 0}, Parsed{"-", 0}, Parsed{"abc", 0}, Parsed{" 1e5", 1},
                                         Parsed{"\t42", 42}, Parsed{"007", 7}, Parsed{"- 5", 0},
                                         Parsed{"0.0000000000000000001", 1e-19},
                                         Parsed{"12345678901234567890", 12345678901234567890.0},
                                         Parsed{"000000000000000000012.5", 12.5}));

TEST(ToCents, SumsOfCentsStayTheDecimalSum) {
  // 0.10 + 0.20 + ... as plain doubles drifts off the cent; rounded at every step it never does.
  double sum = 0;
  long long cents = 0;
  for (int n = 1; n <= 2000; ++n) {
    // Varies the last digit of the amounts: n = 8 gives 80 + 1 = 81 cents, added as 0.81.
    const long long amount = (n * 10) % 100000 + n % 7;
    sum = toCents(sum + static_cast<double>(amount) / 100);
    cents += amount;
    // Exact equality holds only because each sum is rounded to the double nearest its decimal
    // before the next amount is added.
    ASSERT_EQ(sum, static_cast<double>(cents) / 100) << n;
  }
  EXPECT_EQ(toCents(512.92 - 403.92), 109.0);
  EXPECT_EQ(toCents(1.005), 1.01);
  EXPECT_EQ(toCents(-1.005), -1.01);
  // Minus zero equals zero in a comparison, so only the sign bit shows that the sign is gone.
  EXPECT_FALSE(std::signbit(toCents(-0.001)));
}

// Either side of half a cent, of either sign, small and as large as sums grow;
// the stored double of 1.115 lies below it, its decimal does not.
TEST(ToCents, HalfACentRoundsAwayFromZeroOnTheDecimal) {
  // 0.0045 must give 0: rounding it first to 0.005 and then to cents would wrongly make 0.01.
  // 99999999999.995 carries through all its nines to 1e11.
  const struct {
    double amount;
    double cents;
  } cases[] = {
      {0.005, 0.01},
      {-0.005, -0.01},
      {0.0049999999, 0},
      {-0.0049999999, 0},
      {0.0050000001, 0.01},
      {0.0036, 0},
      {0.0064, 0.01},
      {-0.0064, -0.01},
      {0.0045, 0},
      {0.0055, 0.01},
      {1.115, 1.12},
      {-1.115, -1.12},
      {2.345, 2.35},
      {-2.345, -2.35},
      {0.1 + 0.2, 0.3},
      {-(0.1 + 0.2), -0.3},
      {99999999999.995, 1e11},
      {-99999999999.995, -1e11},
      {99999999999.994, 99999999999.99},
      {123456789012.345, 123456789012.35},
      {-123456789012.345, -123456789012.35},
  };
  for (const auto& c : cases) {
    // Seventeen digits tell any two doubles apart, so a failure names the exact amount.
    EXPECT_EQ(toCents(c.amount), c.cents) << std::setprecision(17) << c.amount;
    EXPECT_FALSE(std::signbit(toCents(c.amount)) && c.cents == 0) << c.amount;
  }
}

}  // namespace
}  // namespace rt
