#pragma once

#include "rt/db/workarea.h"

namespace rt::db {

class Storage;

// What an opening holds, for the list of held records: the table open, and
// what its locks hold (record 0: the table by its file lock).
void openingMade(const Storage& opening);
void recordHeld(const Storage& opening, RecNo record);
void recordsReleased(const Storage& opening, RecNo first, RecNo count);
void openingClosed(const Storage& opening);

// At a start: the lists of stations that are gone leave the journal folder.
void removeLeftHeldLists();

}  // namespace rt::db
