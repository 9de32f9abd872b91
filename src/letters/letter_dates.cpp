/*
 * Finds dates written as ten characters in a letter's text and picks the first that lies after a
 * limit. DatumErsetzen puts another text in place of the first date after today; MahnDatum returns
 * the first date later than 30 days ago. Both leave the search to one helper, which tries each
 * position in turn.
 */
#include <cctype>

#include "letters/dunning_print.h"
#include "rt/core/clock.h"

namespace letters {

namespace {

constexpr std::size_t kDateLength = 10;

// The date written "dd.mm.yyyy" at `at`; none for other characters or an impossible date.
std::optional<rt::Date> dateAt(std::string_view text, std::size_t at) {
  // At least ten characters must follow `at`, or the loop would read past the end; the search
  // below keeps to that.
  const std::string_view written = text.substr(at, kDateLength);
  for (std::size_t i = 0; i < kDateLength; ++i) {
    const bool point = i == 2 || i == 5;
    if (point ? written[i] != '.' : !std::isdigit(static_cast<unsigned char>(written[i]))) return std::nullopt;
  }
  const auto number = [&](std::size_t from, std::size_t length) {
    int value = 0;
    for (char c : written.substr(from, length)) value = value * 10 + (c - '0');
    return value;
  };
  const rt::Date date = rt::Date::fromYmd(number(6, 4), number(3, 2), number(0, 2));
  if (date.empty()) return std::nullopt;
  return date;
}

// The position of the first date after `after`.
std::optional<std::size_t> firstDateAfter(std::string_view text, const rt::Date& after) {
  for (std::size_t at = 0; at + kDateLength <= text.size(); ++at)
    if (const std::optional<rt::Date> date = dateAt(text, at); date && *date > after) return at;
  return std::nullopt;
}

}  // namespace

std::string DatumErsetzen(std::string_view text, std::string_view dateText) {
  std::string result(text);
  if (const std::optional<std::size_t> at = firstDateAfter(text, rt::today()))
    result.replace(*at, kDateLength, dateText);
  return result;
}

std::optional<rt::Date> MahnDatum(std::string_view text) {
  // The limit itself is excluded: on 20 May a date of 20 April is passed over and 21 April is
  // taken.
  const std::optional<std::size_t> at = firstDateAfter(text, rt::today() - 30);
  if (!at) return std::nullopt;
  return dateAt(text, *at);
}

}  // namespace letters
