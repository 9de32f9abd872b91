#pragma once

#include <string>

#include "rt/gui/data_link.h"

namespace rt::gui {
class TextPart;
}

namespace caseform {

// How an entry field shows and stores its field of the case record.
enum class LinkKind {
  Text,        // the text without trailing blanks; stored as typed
  Date,        // "dd.mm.yyyy" or empty; a day and month take the current year, no date the empty date
  Time,        // hh.mm with two decimals in five places, empty for 0; a comma counts as the point
  CaseNumber,  // six digits with leading zeros; stored as the number
  Memo,        // the memo text as it is
};

// A data link on `field` of the record in work area 1, whichever table that
// area holds. Nothing is written while the area stands at its end. A time too
// large for its field is refused with a message to the user, and `part`
// shows the stored time again.
rt::gui::DataLink dataLink(LinkKind kind, std::string field, rt::gui::TextPart& part);

}  // namespace caseform
