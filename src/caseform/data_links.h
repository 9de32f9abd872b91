#pragma once

#include <string>

#include "rt/gui/data_link.h"

namespace caseform {

// How an entry field shows and stores its field of the case record.
enum class LinkKind {
  Text,        // the text without trailing blanks; stored as typed
  Date,        // "dd.mm.yyyy" or empty; a day and month take the current year, nothing the empty date
  Time,        // hh.mm with two decimals in five places, empty for 0; a comma or colon counts as the point
  CaseNumber,  // six digits with leading zeros; stored as the number
  Memo,        // the memo text as it is
};

// A data link on `field` of the record in work area 1, whichever table that
// area holds. Nothing is written while the area stands at its end. A date or
// time that cannot be read is refused (rt::gui::TextPart::store) and the
// stored value stays.
rt::gui::DataLink dataLink(LinkKind kind, std::string field);

}  // namespace caseform
