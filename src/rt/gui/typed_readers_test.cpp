/*
 * Runs tables of typed texts through the readers and compares each result as one string, so values
 * and refusals are checked the same way. The fixture sets a fake clock first, because a date typed
 * without a year depends on today. In the expected refusals \x81 is the CP850 byte for ü.
 */
#include "rt/gui/typed_readers.h"

#include <gtest/gtest.h>

#include <memory>

#include "rt/core/clock.h"
#include "rt/core/date.h"
#include "rt/expr/conversions.h"

namespace rt::gui {
namespace {

class TypedReadersTest : public ::testing::Test {
 protected:
  // With today at 15 March 2024, "24.12." must become 24.12.2024.
  TypedReadersTest() { setClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 3, 15))); }
};

// What was read as its text ("" for the empty date), or the refusal.
std::string outcome(const Reading& reading) {
  // The prefix keeps a refusal from being mistaken for a value with the same text.
  if (!reading.value) return "refused: " + reading.refusal;
  const Value& value = *reading.value;
  if (value.isDate()) return value.date().empty() ? std::string() : value.date().text();
  // The number is written with its own width and decimals, so 14.5 hours typed shows as "14.50";
  // trim takes off the padding on the left.
  return trim(expr::str(value.numberWithFormat()));
}

TEST_F(TypedReadersTest, DatesAreReadWholeOrRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"24.12.2025", "24.12.2025"},
      {"24.12.", "24.12.2024"},
      {"1.2.99", "01.02.1999"},
      {"  ", ""},
      {"", ""},
      {"31.02.1941", "refused: 31.02.1941 ist kein g\x81ltiges Datum."},
      {"18.13.2026", "refused: 18.13.2026 ist kein g\x81ltiges Datum."},
      {"heute", "refused: heute ist kein g\x81ltiges Datum."},
      {"1x.03.2024", "refused: 1x.03.2024 ist kein g\x81ltiges Datum."},
  };
  // The typed text is added to the message so that a failure names its case.
  for (const auto& [typed, read] : cases) EXPECT_EQ(outcome(readDate(typed)), read) << typed;
}

TEST_F(TypedReadersTest, TimesTakeAPointACommaOrAColon) {
  // The refusals cover each check in parseTime: "123" has three hour digits, ":30" has none,
  // "14.300" has too many minute digits, "14h" has a wrong separator, and "14.6" means minute 60.
  const std::pair<const char*, const char*> cases[] = {
      {"14:30", "14.30"},
      {"14,30", "14.30"},
      {"14.5", "14.50"},
      {" 9", "9.00"},
      {"", "0.00"},
      {"23.59", "23.59"},
      {"0:00", "0.00"},
      {"123", "refused: 123 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"25:99", "refused: 25:99 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"14.75", "refused: 14.75 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"24.00", "refused: 24.00 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"14.6", "refused: 14.6 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"14.300", "refused: 14.300 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"14h", "refused: 14h ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {":30", "refused: :30 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
  };
  for (const auto& [typed, read] : cases) EXPECT_EQ(outcome(readTime(typed)), read) << typed;
}

// The end of a time window may be the end of the day, and only that past 23.59.
TEST_F(TypedReadersTest, AnEndOfATimeWindowTakes24AsTheEndOfTheDay) {
  // Hour 24 passes only with minute 0: "24.01" has minute 1 and "24.5" has minute 50, so both are
  // refused.
  const std::pair<const char*, const char*> cases[] = {
      {"24", "24.00"},
      {"24.00", "24.00"},
      {"24:00", "24.00"},
      {"23.59", "23.59"},
      {"24.01", "refused: 24.01 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"24.5", "refused: 24.5 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
      {"25", "refused: 25 ist keine g\x81ltige Uhrzeit (z.B. 14.30)."},
  };
  for (const auto& [typed, read] : cases) EXPECT_EQ(outcome(readTime(typed, DayEnd::Taken)), read) << typed;
}

TEST_F(TypedReadersTest, NumbersAndWholeNumbersFromALeast) {
  // The default field leaves the decimals as typed, so "12,5" comes back with one place.
  const Reader number = numberReader();
  EXPECT_EQ(outcome(number("12,5")), "12.5");
  EXPECT_EQ(outcome(number("12a")), "refused: \"12a\" ist keine Zahl.");
  EXPECT_EQ(outcome(numberReader({0, 2})("7,555")), "refused: \"7,555\" hat mehr als 2 Nachkommastellen.");
  const Reader period = wholeNumberFrom(1);
  EXPECT_EQ(outcome(period(" 14 ")), "14");
  // "0", "-5" and the blank text are readable whole numbers that fall below the least, while "2,5"
  // and "vierzehn" already fail in readTypedNumber and get their wording from numberRefusal.
  const std::pair<const char*, const char*> refused[] = {
      {"0", "\"0\" ist weniger als 1."},
      {"-5", "\"-5\" ist weniger als 1."},
      {"2,5", "\"2,5\" ist keine ganze Zahl."},
      {"vierzehn", "\"vierzehn\" ist keine Zahl."},
      {"  ", "Ein leeres Feld ist weniger als 1."},
  };
  for (const auto& [typed, why] : refused) EXPECT_EQ(outcome(period(typed)), std::string("refused: ") + why) << typed;
}

}  // namespace
}  // namespace rt::gui
