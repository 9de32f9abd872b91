#pragma once

#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace print {

// The form tables as the form manager keeps them, in the selected work area.

// A form table filled up with blank elements to 50: opened exclusively when
// it exists, else made with the structure of bl_1 first.
void openFormTable(std::string_view name);

// FVSatzEinfg: a blank element in front of record `record`, and one more at
// the end; deleted elements are dropped. The table is rewritten in a copy
// that takes its place only when whole, so an interruption leaves the old
// form or the new one. Goes to the new blank element and returns its number;
// 0 when another workstation took the table meanwhile and nothing changed.
rt::db::RecNo FVSatzEinfg(rt::db::RecNo record);

// FVSatzLese: the current record's field values in field order.
rt::Value FVSatzLese();

// FVFormBDruck: the description of the open form table, three rows an
// element, 19 elements a page, up to the first element whose page code
// begins with "e"; false when the printer failed and the user gave up.
bool FVFormBDruck();

}  // namespace print
