/*
 * Checks the reader against a table of typed texts, each with its field and expected outcome, and
 * the refusal messages against their full wording. The messages are made from a real reading, so
 * the second test runs the reader and the refusal together.
 */
#include "rt/core/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace rt {
namespace {

constexpr NumberField kAnyNumber{};
// Eight characters with two decimals: "99999,99" and "-9999,99" both fill it exactly, the sign
// taking the place of a digit.
constexpr NumberField kAmount{8, 2};

TEST(ReadTypedNumber, ReadsTheGermanWayWholeOrNotAtAll) {
  const struct {
    const char* typed;
    NumberField field;
    // No value marks a row that must be refused.
    std::optional<double> value;
    // Counts the decimals as typed, trailing zeros included; in refused rows the 0 is not
    // compared.
    int decimals;
    NumberFault fault;
  } cases[] = {
      // the decimal comma and points between the thousands
      {"1.234", kAmount, 1234, 0, NumberFault::None},
      {"1.234,5", kAmount, 1234.5, 1, NumberFault::None},
      {"1.234,50", kAnyNumber, 1234.5, 2, NumberFault::None},
      {"12,50", kAnyNumber, 12.5, 2, NumberFault::None},
      {"1.234.567", kAnyNumber, 1234567, 0, NumberFault::None},
      {"-20,00", kAmount, -20, 2, NumberFault::None},
      {"+3,", kAnyNumber, 3, 0, NumberFault::None},
      {",75", kAnyNumber, 0.75, 2, NumberFault::None},
      // a point that cannot stand between thousands is the decimal point
      {"12.50", kAmount, 12.5, 2, NumberFault::None},
      {"1234.5", kAmount, 1234.5, 1, NumberFault::None},
      {"0.125", kAnyNumber, 0.125, 3, NumberFault::None},
      {"1.95583", NumberField{8, 5}, 1.95583, 5, NumberFault::None},
      // where three decimals fit, shown as "1.500", the point is the decimal point
      {"1.500", NumberField{8, 3}, 1.5, 3, NumberFault::None},
      // blanks
      {"", kAmount, 0, 0, NumberFault::None},
      {"   ", kAmount, 0, 0, NumberFault::None},
      {" -5 ", kAnyNumber, -5, 0, NumberFault::None},
      {"-0", kAnyNumber, 0, 0, NumberFault::None},
      {"0", kAnyNumber, 0, 0, NumberFault::None},
      // more decimals than the field holds are not rounded away
      {"12,555", kAmount, std::nullopt, 0, NumberFault::TooManyDecimals},
      {"1.2345", kAmount, std::nullopt, 0, NumberFault::TooManyDecimals},
      {"0.125", kAmount, std::nullopt, 0, NumberFault::TooManyDecimals},
      {"1,5", NumberField{4, 0}, std::nullopt, 0, NumberFault::TooManyDecimals},
      {"12,500", kAmount, 12.5, 3, NumberFault::None},
      // too wide for the field
      {"1.234.567", kAmount, std::nullopt, 0, NumberFault::TooWide},
      {"99999,99", kAmount, 99999.99, 2, NumberFault::None},
      {"-9999,99", kAmount, -9999.99, 2, NumberFault::None},
      {"-10000", kAmount, std::nullopt, 0, NumberFault::TooWide},
      // no number
      {"1.2.3", kAmount, std::nullopt, 0, NumberFault::NoNumber},
      {"abc", kAmount, std::nullopt, 0, NumberFault::NoNumber},
      {"12a", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"zwölf", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"12,5,0", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"12.34,5", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"0.123,4", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"1 234", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"--5", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"-", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {",", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
      {"1e5", kAnyNumber, std::nullopt, 0, NumberFault::NoNumber},
  };
  for (const auto& c : cases) {
    // Names the typed text in a failure, since all rows share the same checks.
    SCOPED_TRACE(c.typed);
    const TypedNumber number = readTypedNumber(c.typed, c.field);
    EXPECT_EQ(number.fault, c.fault);
    // Stops the test on a mismatch, because the expected value is dereferenced below for a number
    // that was taken.
    ASSERT_EQ(static_cast<bool>(number), c.value.has_value());
    if (!number) continue;
    EXPECT_EQ(number.value, *c.value);
    // EXPECT_EQ holds 0 and -0 equal, so the sign of a zero, as from "-0", needs its own check.
    EXPECT_FALSE(std::signbit(number.value) && number.value == 0);
    EXPECT_EQ(number.decimals, c.decimals);
  }
}

TEST(NumberRefusal, NamesTheFieldAndWhatWasTyped) {
  // Reads and refuses with the same text and field, since the message depends on the fault and on
  // both of these.
  const auto refusal = [](const char* typed, NumberField field, std::string_view name) {
    return numberRefusal(readTypedNumber(typed, field), typed, name, field);
  };
  EXPECT_EQ(refusal("12,555", kAmount, "Betrag"), "Betrag: \"12,555\" hat mehr als 2 Nachkommastellen.");
  // The blanks typed around the text do not show up between the quotes.
  EXPECT_EQ(refusal(" abc ", kAmount, "Betrag"), "Betrag: \"abc\" ist keine Zahl.");
  EXPECT_EQ(refusal("1.234.567", kAmount, "Betrag"), "Betrag: \"1.234.567\" hat mehr als 5 Vorkommastellen.");
  // The sign costs a place: 8 less 3 for the point and decimals, less 1, is 4.
  EXPECT_EQ(refusal("-10000", kAmount, ""), "\"-10000\" hat mehr als 4 Vorkommastellen.");
  // With no decimals in the field the point groups, so this is 1000, four digits for three places.
  EXPECT_EQ(refusal("1.000", NumberField{3, 0}, ""), "\"1.000\" hat mehr als 3 Stellen.");
  EXPECT_EQ(refusal("12", NumberField{1, 0}, ""), "\"12\" hat mehr als 1 Stelle.");
  EXPECT_EQ(refusal("1,5", NumberField{2, 0}, ""), "\"1,5\" ist keine ganze Zahl.");
  // Two significant decimals against one; a count of 1 takes the singular.
  EXPECT_EQ(refusal("1,25", NumberField{4, 1}, "Zeile"), "Zeile: \"1,25\" hat mehr als 1 Nachkommastelle.");
  EXPECT_EQ(refusal("12,50", kAmount, "Betrag"), "");
}

}  // namespace
}  // namespace rt
