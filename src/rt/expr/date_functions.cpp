/*
 * Small adapters between the expression language and the date type. An argument arrives already
 * evaluated; the adapter checks its type through dateArgument or textArgument, passing the
 * language's own name for the fault, and returns a Value. The table at the end ties those names to
 * the adapters.
 */
#include "rt/core/clock.h"
#include "rt/expr/internal/functions.h"

namespace rt::expr {

namespace {

Value currentDate(Arguments) { return today(); }
Value currentTime(Arguments) { return timeText(); }
// The 2 keeps hundredths: at 14:05:09.25 the result reads 50709.25.
Value currentSeconds(Arguments) { return Value::number(secondsOfDay(), 0, 2); }
Value yearOf(Arguments a) { return dateArgument(a, 0, "YEAR").year(); }
Value monthOf(Arguments a) { return dateArgument(a, 0, "MONTH").month(); }
Value dayOf(Arguments a) { return dateArgument(a, 0, "DAY").day(); }
Value weekday(Arguments a) { return dateArgument(a, 0, "DOW").dayOfWeek(); }
Value weekdayText(Arguments a) { return weekdayName(dateArgument(a, 0, "CDOW").dayOfWeek()); }
Value dateText(Arguments a) { return dateArgument(a, 0, "DTOC").text(); }
Value dateKey(Arguments a) { return dateArgument(a, 0, "DTOS").dtos(); }
// Today fills in a missing year: with the clock in 2024, '12.03.' becomes 12.03.2024.
Value textDate(Arguments a) { return ctod(textArgument(a, 0, "CTOD"), today()); }

constexpr Builtin kFunctions[] = {
    {"DATE", 0, 0, currentDate}, {"TIME", 0, 0, currentTime}, {"SECONDS", 0, 0, currentSeconds},
    {"YEAR", 1, 1, yearOf},      {"MONTH", 1, 1, monthOf},    {"DAY", 1, 1, dayOf},
    {"DOW", 1, 1, weekday},      {"CDOW", 1, 1, weekdayText}, {"DTOC", 1, 1, dateText},
    {"DTOS", 1, 1, dateKey},     {"CTOD", 1, 1, textDate},
};

}  // namespace

std::span<const Builtin> dateFunctions() { return kFunctions; }

}  // namespace rt::expr
