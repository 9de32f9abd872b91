#pragma once

#include <string_view>

#include "rt/db/workarea.h"

namespace tables {

// Keys that name one record each, such as a case or an article number.
// Nothing is locked between the look that a key is free and the write of a
// new record under it, so the new record's key is looked for once more when
// it is written.

// Whether a live record other than `except` holds `key` (trailing blanks
// aside) in the area's controlling order. The area is left where it stood.
[[nodiscard]] bool keyHeld(rt::db::WorkArea& area, std::string_view key, rt::db::RecNo except = 0);

// On the current record, a new one just written under its key: whether it
// keeps the key. Of two stations that wrote it, the one that looks last sees
// the other's record and gives its own up: marked deleted and let go.
[[nodiscard]] bool claimKey(rt::db::WorkArea& area);

}  // namespace tables
