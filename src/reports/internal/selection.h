#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rt/console/entry_field.h"
#include "rt/core/date.h"
#include "rt/db/workarea.h"

namespace reports {

// What the reports ask before they list, and the case tables they open.

// The key of a case number as the case-number order of area 1 holds it:
// right-aligned in six characters, the contracts' with leading zeros.
std::string caseKey(double number, bool contracts = false);

// The case number typed into a six-character field, by its value wherever
// it stands ("4711", "  4711", "004711"); nothing for a text that is no whole
// number from 1 to 999999.
std::optional<double> typedCaseNumber(std::string_view typed);

// The cases' table set, or with `contracts` the pre-need contracts', opened
// by the mask.
void openCaseSet(std::string_view mask, bool contracts);

// Asks "ab Auftrags-Nr " at row 5 with the hint at row 7 until the entry is
// blank or a case number that `seek` finds; anything else says "Auftrags-Nr
// nicht vorhanden" and asks again with the entry shown. The number, if one
// was given.
std::optional<double> askStartNumber(std::string_view hint, const std::function<bool(double number)>& seek);

// Entry fields on a date and on a number of the routine, the number shown
// in its width and decimals.
rt::console::Binding bindDate(rt::Date& date);
rt::console::Binding bindNumber(double& number, int width, int decimals);

}  // namespace reports
