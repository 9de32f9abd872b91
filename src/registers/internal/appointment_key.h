#pragma once

#include <string>
#include <string_view>

#include "rt/core/date.h"

namespace registers {

// The date part of the appointments' key, built as their index builds it.
std::string dateKey(const rt::Date& date);

// The date a full text "dd.mm.yyyy" or "dd.mm.yy" names; a shorter text, or
// one that is no date, gives the empty date.
rt::Date typedDate(std::string_view text);

}  // namespace registers
