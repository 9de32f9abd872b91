#pragma once

#include "rt/db/workarea.h"

namespace rt::db {

class Storage;

// What an opening's locks hold, for the list of held records (record 0: the
// table by its file lock).
void recordHeld(const Storage& opening, RecNo record);
void recordsReleased(const Storage& opening, RecNo first, RecNo count);
void openingClosed(const Storage& opening);

}  // namespace rt::db
