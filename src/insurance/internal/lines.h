#pragma once

#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"
#include "shell/money_pair.h"

namespace insurance {

// The claims dialog's scratch copy of the case's insurance lines.
rt::db::WorkArea& scratchLines();

// The field that a named value holds the name of (b_b_g, p_b_g and their twins).
std::string namedField(std::string_view variable);
// The paid amount in the leading currency (the field b_b_g names).
double paidAmount(const rt::db::WorkArea& line);

// No insurer yet, or the empty address of a blanked line.
bool isFreeLine(const rt::db::WorkArea& line);

// The slot after the previous line's, read without the panels following;
// the first line keeps its slot, or gets "1". A slot another line holds
// gives way to the one after the highest.
std::string followingSlot(rt::db::WorkArea& lines);

// The enclosures of an address group: a health insurer's ("KK") name "KNAP"
// in `name1` asks for the application form, others for the invoice; any
// other group has the policy and two empty lines.
struct Enclosures {
  std::string lines[5];
};
Enclosures enclosuresFor(std::string_view group, std::string_view name1);

// The letter's two text lines as a new line gets them.
std::string defaultText1();
std::string defaultText2();

// The money pair `dmField`/`eurField` of the line with an amount typed in
// the leading currency, the other side by the money-pair rule; a Data error
// when either side has no room in its field.
shell::MoneyPair typedPair(const rt::db::WorkArea& line, std::string_view dmField, std::string_view eurField,
                           double typed);

// A blank text, 0, an empty date or nothing.
bool isEmptyValue(const rt::Value& value);

// The value array's element `index` (from 0) as text, "" for any other type.
std::string textAt(const rt::Array& values, std::size_t index);
double numberAt(const rt::Array& values, std::size_t index);

}  // namespace insurance
