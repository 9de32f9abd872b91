#pragma once

#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

class QWidget;

namespace caseops {

// The case table of work area 1.
rt::db::WorkArea& caseArea();
// The case number of its current record; 0 at the end of the table.
double shownNumber();
// The record image of its current record, as the form keeps it.
rt::Value recordImage();

// The prompt box for a case number over the form, with its pick list of the
// latest cases; the answer without blanks at either end.
std::string askNumber(std::string_view offered, std::string_view title, QWidget* owner, int width, int height);

// The key of an answer's number in work area 1's case-number order, formed
// from the number's value: "004711" and "4711" name the same case.
std::string keyOfAnswer(std::string_view answer);

}  // namespace caseops
