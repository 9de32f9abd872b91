#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "rt/core/typed_number.h"
#include "rt/core/value.h"
#include "rt/gui/data_link.h"

namespace rt::gui {

// A reader made of a parse that gives nothing for a text it cannot read; the
// refusal names the text and ends with `what` (CP850): "12x ist keine Zahl."
Reader readerOf(std::function<std::optional<Value>(std::string_view typed)> parse, std::string_view what);

// A date as rt::parseDate reads it: "dd.mm.yyyy", "dd.mm.yy", a day and
// month that take the current year; blanks alone are the empty date.
// Refused: an impossible date, and letters or other signs between the digits.
// A date read is shown "dd.mm.yyyy" once the field is left.
Reading readDate(std::string_view typed);

// A time of day, hours and minutes of up to two digits each with a point, a
// comma or a colon between them ("14:30" is 14.30), as a number; blanks alone
// are 0. Refused: hours past 23 and minutes past 59 ("25:99", "14.75"), but
// 24.00, the end of the day, where the field's time may be one (the end of
// a time window).
enum class DayEnd { Refused, Taken };
Reading readTime(std::string_view typed, DayEnd dayEnd = DayEnd::Refused);

// A number as it is typed, read the one way every field reads it
// (rt::readTypedNumber), with no more decimals and places than `field` has;
// blanks alone are 0.
Reader numberReader(NumberField field = {});

// A whole number of at least `least`.
Reader wholeNumberFrom(int least);

}  // namespace rt::gui
