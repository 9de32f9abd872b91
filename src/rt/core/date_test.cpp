/*
 * Tests typed dates, the stored form, day arithmetic and the German names. The typed cases run as
 * a parameterised table against a fixed current day, so results do not depend on the clock. The
 * table separates two outcomes that are easy to confuse: no date at all for impossible input, and
 * the empty date for input without digits. The remaining tests cover the empty date's special
 * rules, round trips and the limits of the calendar functions.
 */
#include "rt/core/date.h"

#include <gtest/gtest.h>

#include "rt/core/codepage.h"

namespace rt {
namespace {

using namespace rt::literals;

// Its year fills in dates typed without one and ends the window for two-digit years, here 1925 to
// 2024. Changing it changes the expected values below.
const Date kToday = Date::fromYmd(2024, 6, 15);

struct TypedDate {
  const char* typed;
  // Blank input expects "  .  .    " instead, the text of a valid but empty date.
  const char* expected;  // "" for no date at all (impossible input)
};

// googletest finds this by its name and shows the typed text when a case fails. The quotes make
// blanks at the ends visible.
void PrintTo(const TypedDate& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class ParseDate : public testing::TestWithParam<TypedDate> {};

TEST_P(ParseDate, GivesTheDateTheUserMeant) {
  auto parsed = parseDate(GetParam().typed, kToday);
  if (*GetParam().expected == '\0') {
    // The message is evaluated only on failure, when parsed does hold a date.
    EXPECT_FALSE(parsed.has_value()) << parsed->text();
  } else {
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->text(), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDate,
    testing::Values(
        TypedDate{"15.06.2024", "15.06.2024"}, TypedDate{"1.2.1999", "01.02.1999"},
        // the century window is the hundred years ending with the current one
        TypedDate{"01.01.24", "01.01.2024"}, TypedDate{"01.01.00", "01.01.2000"}, TypedDate{"01.01.25", "01.01.1925"},
        TypedDate{"31.12.99", "31.12.1999"},
        // fewer than 7 characters take the current year
        TypedDate{"12.03.", "12.03.2024"}, TypedDate{"3.3.", "03.03.2024"}, TypedDate{"12.03", "12.03.2024"},
        // a short text that carries its own year keeps it
        TypedDate{"1.2.24", "01.02.2024"}, TypedDate{"1.2.99", "01.02.1999"},
        // blanks around, blanks and dots alone
        TypedDate{"  15.06.2024  ", "15.06.2024"}, TypedDate{"", "  .  .    "}, TypedDate{"  .  .    ", "  .  .    "},
        // impossible dates
        TypedDate{"31.02.2024", ""}, TypedDate{"29.02.2023", ""}, TypedDate{"00.01.2024", ""},
        TypedDate{"01.13.2024", ""}, TypedDate{"1.2.3.4", ""}, TypedDate{"01.01.123456", ""},
        // digits alone as a date field's template takes them
        TypedDate{"15122016", "15.12.2016"}, TypedDate{"010224", "01.02.2024"}, TypedDate{" 1512 ", "15.12.2024"},
        TypedDate{"31022024", ""}, TypedDate{"15", ""}, TypedDate{"151220161", ""},
        TypedDate{"29.02.2024", "29.02.2024"}, TypedDate{"29.02.2000", "29.02.2000"}, TypedDate{"29.02.1900", ""},
        // a year of three digits is a date typed one digit short; a
        // year of four stands as typed
        TypedDate{"1812201", ""}, TypedDate{"0102195", ""}, TypedDate{"18.12.201", ""}, TypedDate{"18.12.201 ", ""},
        TypedDate{"1.2.020", ""}, TypedDate{"18.12.0201", "18.12.0201"}, TypedDate{"18.12.20", "18.12.2020"},
        TypedDate{"181220", "18.12.2020"}, TypedDate{"1812", "18.12.2024"}, TypedDate{"18122016", "18.12.2016"},
        TypedDate{"31.02.2016", ""}));

TEST(Ctod, ImpossibleDateIsTheEmptyDate) {
  EXPECT_TRUE(ctod("31.02.2024", kToday).empty());
  EXPECT_EQ(ctod("31.01.2024", kToday), Date::fromYmd(2024, 1, 31));
}

// The two digits are put into the current century, and a result past the current year drops back
// by 100. For 25 in 2024 that is 2025, so 1925. The current year itself stays, as 24 shows.
TEST(ExpandYear, WindowEndsWithTheCurrentYear) {
  EXPECT_EQ(expandYear(24, 2024), 2024);
  EXPECT_EQ(expandYear(25, 2024), 1925);
  EXPECT_EQ(expandYear(0, 2000), 2000);
  EXPECT_EQ(expandYear(99, 2000), 1999);
  EXPECT_EQ(expandYear(1, 2000), 1901);
}

TEST(Date, EmptyDate) {
  Date empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.text(), "  .  .    ");
  EXPECT_EQ(empty.dtos(), "        ");
  EXPECT_EQ(empty.dayOfWeek(), 0);
  EXPECT_EQ(empty.year(), 0);
  // Adding days must not turn the empty date into day number 5.
  EXPECT_TRUE((empty + 5).empty());
  // Holds because 1 January of year 1 already has a positive day number, while the empty date is
  // 0.
  EXPECT_LT(empty, Date::fromYmd(1, 1, 1));
  EXPECT_TRUE(Date::fromYmd(2024, 2, 30).empty());
}

TEST(Date, DtosRoundTrip) {
  struct Case {
    const char* stored;
    const char* text;
  };
  // Includes both ends of the accepted range, years 1 and 9999, and a year with a leading zero,
  // which must keep all four digits.
  for (const Case& c : {Case{"20240229", "29.02.2024"}, Case{"19991231", "31.12.1999"}, Case{"00010101", "01.01.0001"},
                        Case{"02011218", "18.12.0201"}, Case{"99991231", "31.12.9999"}}) {
    Date date = Date::fromDtos(c.stored);
    EXPECT_EQ(date.text(), c.text) << c.stored;
    EXPECT_EQ(date.dtos(), c.stored);
  }
  // Blanks, no leap year, seven characters, dashes among eight characters, month 13 and nothing at
  // all: each gives the empty date rather than an error.
  for (const char* broken : {"        ", "20230229", "2024013", "2024-1-1", "20241301", ""})
    EXPECT_TRUE(Date::fromDtos(broken).empty()) << broken;
}

TEST(Date, ArithmeticAndParts) {
  Date leap = Date::fromYmd(2024, 2, 28);
  EXPECT_EQ((leap + 1).text(), "29.02.2024");
  EXPECT_EQ((leap + 2).text(), "01.03.2024");
  // 28 February is day 31 + 28 = 59 of the year, so going back 59 days lands on the last day of
  // the year before.
  EXPECT_EQ((leap - 59).text(), "31.12.2023");
  // The span contains 29 February 2024, hence 366.
  EXPECT_EQ(Date::fromYmd(2025, 1, 1) - Date::fromYmd(2024, 1, 1), 366);
  Date date = Date::fromYmd(1987, 11, 9);
  EXPECT_EQ(date.year(), 1987);
  EXPECT_EQ(date.month(), 11);
  EXPECT_EQ(date.day(), 9);
  EXPECT_EQ(Date::fromDayNumber(date.dayNumber()), date);
  EXPECT_TRUE(Date::fromDayNumber(0).empty());
}

TEST(Date, WeekdayStartsOnSunday) {
  // 7 January 2024 was a Sunday.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Date::fromYmd(2024, 1, 7 + i).dayOfWeek(), i + 1);
  EXPECT_EQ(weekdayName(Date::fromYmd(2024, 1, 7).dayOfWeek()), "Sonntag");
  // A second known weekday, in another year, guards against an offset that fits only the week
  // above.
  EXPECT_EQ(weekdayName(Date::fromYmd(2000, 1, 1).dayOfWeek()), "Samstag");
}

TEST(Date, GermanNames) {
  const char* weekdays[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(weekdayName(i + 1), weekdays[i]);
  EXPECT_EQ(monthName(1), "Januar");
  // The only month name with an umlaut, so the one whose expected text has to be CP850 rather than
  // plain ASCII.
  EXPECT_EQ(monthName(3), "März"_cp850);
  EXPECT_EQ(monthName(12), "Dezember");
  for (int outside : {0, 8, -1}) EXPECT_EQ(weekdayName(outside), "");
  for (int outside : {0, 13}) EXPECT_EQ(monthName(outside), "");
}

}  // namespace
}  // namespace rt
