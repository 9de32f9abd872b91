#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A calendar date as a day number; the empty date is its own value and sorts first.
class Date {
 public:
  constexpr Date() = default;

  // An impossible date ("31.02.2024") gives the empty date.
  static Date fromYmd(int year, int month, int day);
  static bool isValid(int year, int month, int day);
  static Date fromDayNumber(std::int32_t dayNumber);

  bool empty() const { return day_ == 0; }
  std::int32_t dayNumber() const { return day_; }
  int year() const;
  int month() const;
  int day() const;
  // 1 is Sunday.
  int dayOfWeek() const;

  // "dd.mm.yyyy"; the empty date is "  .  .    ".
  std::string text() const;
  // "yyyymmdd"; the empty date is eight blanks.
  std::string dtos() const;
  // The stored form of a date field; blanks or an impossible date give the empty date.
  static Date fromDtos(std::string_view yyyymmdd);

  Date operator+(int days) const;
  Date operator-(int days) const;
  int operator-(const Date& other) const;
  auto operator<=>(const Date&) const = default;

 private:
  std::int32_t day_ = 0;
};

// Typed input: "dd.mm.yyyy" or "dd.mm.yy" (two-digit years fall in the hundred years ending
// with the current one); a day and month without a year ("12.03.") take the current year;
// digits alone are day, month and year as a date field's template takes them ("15122016",
// "151216", "1512"); blanks and dots alone are the empty date. Nothing for an impossible
// date, nor for a year of three digits ("18.12.201", "1812201": a digit short).
std::optional<Date> parseDate(std::string_view text, const Date& today);

// CtoD: like parseDate, but an impossible date gives the empty date.
Date ctod(std::string_view text, const Date& today);

// The year a two-digit year stands for in the window ending with the current year.
int expandYear(int twoDigitYear, int currentYear);

// German names in CP850, Sunday first (dow 1), January first (month 1); "" out of range.
std::string weekdayName(int dayOfWeek);
std::string monthName(int month);

}  // namespace rt
