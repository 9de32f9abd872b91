/*
 * Turns the text typed into a field into a Value or a German refusal. The parse functions give
 * nothing for text they cannot read, and readerOf wraps them so that this becomes a sentence made
 * of the trimmed text and a fixed ending. The number readers leave the parsing to readTypedNumber
 * and take their refusals from numberRefusal.
 */
#include "rt/gui/typed_readers.h"

#include <cctype>
#include <string>

#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"

namespace rt::gui {

using namespace rt::literals;

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits of one part of a time: how many there are, and the part's value.
struct Digits {
  int count = 0;
  int value = 0;
};

// Leaves `at` on the first character that is no digit, so the caller can check what ended the run.
// The count tells a missing part from a typed zero.
Digits digitsAt(std::string_view text, std::size_t& at) {
  Digits digits;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    ++digits.count;
    digits.value = digits.value * 10 + (text[at] - '0');
  }
  return digits;
}

std::optional<Value> parseTime(std::string_view typed, DayEnd dayEnd) {
  const std::string text = trim(typed);
  if (text.empty()) return Value::number(0, 5, 2);
  std::size_t at = 0;
  const Digits hours = digitsAt(text, at);
  if (hours.count == 0 || hours.count > 2) return std::nullopt;
  Digits minutes;
  if (at < text.size()) {
    if (text[at] != '.' && text[at] != ',' && text[at] != ':') return std::nullopt;
    ++at;
    minutes = digitsAt(text, at);
    // Anything after the minutes refuses the whole text, so "14.30x" is not cut to 14.30. "14."
    // passes with no minute digits and is 14.00.
    if (minutes.count > 2 || at != text.size()) return std::nullopt;
  }
  // One digit after the point is tenths, as in any number: 14.5 is 14.50.
  const int minute = minutes.count == 1 ? minutes.value * 10 : minutes.value;
  // The stored hh.mm prints as it stands on notices, so it must be a real time.
  const bool endOfDay = dayEnd == DayEnd::Taken && hours.value == 24 && minute == 0;
  // The tenths rule applies before this check: "14.6" means minute 60 and is refused.
  if ((hours.value > 23 && !endOfDay) || minute > 59) return std::nullopt;
  return Value::number(hours.value + minute / 100.0, 5, 2);
}

std::optional<Value> parseDate(std::string_view typed) {
  // Letters are refused before rt::parseDate sees the text; blanks pass and become the empty date
  // there.
  for (char c : typed)
    if (!isDigit(c) && c != ' ' && c != '.' && c != ',' && c != '/' && c != '-') return std::nullopt;
  std::optional<Date> date = rt::parseDate(typed, today());
  if (!date) return std::nullopt;
  return Value(*date);
}

}  // namespace

Reader readerOf(std::function<std::optional<Value>(std::string_view)> parse, std::string_view what) {
  // The reader keeps its own copy of `what`, since the view passed in may end before the reader
  // does.
  return [parse = std::move(parse), what = std::string(what)](std::string_view typed) {
    if (std::optional<Value> value = parse(typed)) return Reading::of(std::move(*value));
    const std::string shown = trim(typed);
    return Reading::refused((shown.empty() ? std::string("Ein leeres Feld") : shown) + " " + what);
  };
}

Reading readDate(std::string_view typed) {
  static const Reader reader = readerOf(parseDate, "ist kein gültiges Datum."_cp850);
  Reading reading = reader(typed);
  // The empty date is shown as an empty field.
  if (reading.value) reading.shown = reading.value->date().empty() ? std::string() : reading.value->date().text();
  return reading;
}

Reading readTime(std::string_view typed, DayEnd dayEnd) {
  static const std::string what{"ist keine gültige Uhrzeit (z.B. 14.30)."_cp850};
  // DayEnd is fixed inside each lambda, so there are two readers, each built once and then reused.
  static const Reader timeOfDay =
      readerOf([](std::string_view text) { return parseTime(text, DayEnd::Refused); }, what);
  static const Reader upToDayEnd = readerOf([](std::string_view text) { return parseTime(text, DayEnd::Taken); }, what);
  return (dayEnd == DayEnd::Taken ? upToDayEnd : timeOfDay)(typed);
}

Reader numberReader(NumberField field) {
  return [field](std::string_view typed) {
    const TypedNumber number = readTypedNumber(typed, field);
    if (!number) return Reading::refused(numberRefusal(number, typed, {}, field));
    // A negative field.decimals sets no number of places, so those typed are kept: "12,5" keeps
    // one.
    return Reading::of(
        Value::number(number.value, field.width, field.decimals >= 0 ? field.decimals : number.decimals));
  };
}

Reader wholeNumberFrom(int least) {
  const NumberField whole{0, 0};
  return [least, whole](std::string_view typed) {
    const TypedNumber number = readTypedNumber(typed, whole);
    if (!number) return Reading::refused(numberRefusal(number, typed, {}, whole));
    // Blank text reads as 0, so with a least of 1 it is refused here, named as an empty field
    // instead of quoted.
    if (number.value < least) {
      const std::string shown = trim(typed);
      return Reading::refused((shown.empty() ? std::string("Ein leeres Feld") : "\"" + shown + "\"") +
                              " ist weniger als " + std::to_string(least) + ".");
    }
    return Reading::of(Value(number.value));
  };
}

}  // namespace rt::gui
