#include "rt/core/date.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "rt/core/codepage.h"

namespace rt {

namespace {

// Day numbers of the proleptic Gregorian calendar (Julian day numbers), so that
// a date is a plain count and the empty date (0) lies before every real one.
std::int32_t toDayNumber(int y, int m, int d) {
  int a = (14 - m) / 12;
  int yy = y + 4800 - a;
  int mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void fromDayNumber(std::int32_t jdn, int& y, int& m, int& d) {
  std::int64_t a = jdn + 32044;
  std::int64_t b = (4 * a + 3) / 146097;
  std::int64_t c = a - 146097 * b / 4;
  std::int64_t dd = (4 * c + 3) / 1461;
  std::int64_t e = c - 1461 * dd / 4;
  std::int64_t mm = (5 * e + 2) / 153;
  d = static_cast<int>(e - (153 * mm + 2) / 5 + 1);
  m = static_cast<int>(mm + 3 - 12 * (mm / 10));
  y = static_cast<int>(100 * b + dd - 4800 + mm / 10);
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

bool Date::isValid(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

Date Date::fromYmd(int year, int month, int day) {
  Date date;
  if (isValid(year, month, day)) date.day_ = toDayNumber(year, month, day);
  return date;
}

Date Date::fromDayNumber(std::int32_t dayNumber) {
  Date date;
  if (dayNumber > 0) date.day_ = dayNumber;
  return date;
}

int Date::year() const {
  if (empty()) return 0;
  int y, m, d;
  rt::fromDayNumber(day_, y, m, d);
  return y;
}

int Date::month() const {
  if (empty()) return 0;
  int y, m, d;
  rt::fromDayNumber(day_, y, m, d);
  return m;
}

int Date::day() const {
  if (empty()) return 0;
  int y, m, d;
  rt::fromDayNumber(day_, y, m, d);
  return d;
}

int Date::dayOfWeek() const {
  if (empty()) return 0;
  // Julian day 0 was a Monday.
  return static_cast<int>((day_ + 1) % 7) + 1;
}

std::string Date::text() const {
  if (empty()) return "  .  .    ";
  int y, m, d;
  rt::fromDayNumber(day_, y, m, d);
  char buffer[36];  // room for any three ints
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d, m, y);
  return buffer;
}

std::string Date::dtos() const {
  if (empty()) return "        ";
  int y, m, d;
  rt::fromDayNumber(day_, y, m, d);
  // Every table date and date key goes through here: the digits by hand.
  if (y >= 0 && y <= 9999) {
    std::string text(8, '0');
    for (int i = 3; i >= 0; --i, y /= 10) text[static_cast<std::size_t>(i)] = static_cast<char>('0' + y % 10);
    text[4] = static_cast<char>('0' + m / 10);
    text[5] = static_cast<char>('0' + m % 10);
    text[6] = static_cast<char>('0' + d / 10);
    text[7] = static_cast<char>('0' + d % 10);
    return text;
  }
  char buffer[36];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, d);
  return buffer;
}

Date Date::fromDtos(std::string_view s) {
  if (s.size() < 8) return {};
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < widths[i]; ++k, ++pos) {
      unsigned char c = static_cast<unsigned char>(s[pos]);
      if (!std::isdigit(c)) return {};
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  return fromYmd(parts[0], parts[1], parts[2]);
}

Date Date::operator+(int days) const {
  if (empty()) return {};
  return fromDayNumber(day_ + days);
}

Date Date::operator-(int days) const { return *this + -days; }

int Date::operator-(const Date& other) const { return day_ - other.day_; }

int expandYear(int twoDigitYear, int currentYear) {
  int year = currentYear - currentYear % 100 + twoDigitYear;
  if (year > currentYear) year -= 100;
  return year;
}

std::optional<Date> parseDate(std::string_view text, const Date& today) {
  // Digits in groups separated by anything else: day, month, year.
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int group = 0;
  bool inGroup = false;
  bool anyDigit = false;
  std::size_t length = text.size();
  while (length > 0 && text[length - 1] == ' ') --length;
  std::size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  std::string_view trimmed = text.substr(start, length - start);
  // Digits alone fill a date field's template as typed there: two for the
  // day, two for the month, the rest for the year.
  constexpr std::size_t kTemplateDigits = 8;
  if (trimmed.size() > 2 && trimmed.size() <= kTemplateDigits &&
      std::ranges::all_of(trimmed, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
    std::string laid = std::string(trimmed.substr(0, 2)) + "." + std::string(trimmed.substr(2, 2));
    if (trimmed.size() > 4) laid += "." + std::string(trimmed.substr(4));
    return parseDate(laid, today);
  }
  for (char ch : trimmed) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (std::isdigit(c)) {
      if (group > 2) return std::nullopt;
      parts[group] = parts[group] * 10 + (c - '0');
      if (++digits[group] > 4) return std::nullopt;
      inGroup = anyDigit = true;
    } else {
      if (inGroup) ++group;
      inGroup = false;
    }
  }
  if (!anyDigit) return Date{};
  // A day and month alone (what fewer than 7 characters hold) take the current
  // year; a short text that names its year keeps it ("1.2.99").
  int year = 0;
  if (digits[2] == 0) {
    year = today.year();
  } else if (digits[2] <= 2) {
    year = expandYear(parts[2], today.year());
  } else if (digits[2] == 4) {
    year = parts[2];
  } else {
    // Three digits are a year typed one short ("1812201"), never the year 201.
    return std::nullopt;
  }
  if (!Date::isValid(year, parts[1], parts[0])) return std::nullopt;
  return Date::fromYmd(year, parts[1], parts[0]);
}

Date ctod(std::string_view text, const Date& today) { return parseDate(text, today).value_or(Date{}); }

std::string weekdayName(int dayOfWeek) {
  static const char* const names[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  if (dayOfWeek < 1 || dayOfWeek > 7) return {};
  return names[dayOfWeek - 1];
}

std::string monthName(int month) {
  static const char* const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  if (month < 1 || month > 12) return {};
  return utf8ToCp850(names[month - 1]);
}

}  // namespace rt
