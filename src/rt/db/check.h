#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "rt/db/workarea.h"

namespace rt::db {

// The consistency checks of the table tool and the check runs. Each gives
// what is wrong, one line a finding, or nothing when all holds.

// Reads every record and every field, memo texts included, and the memo
// file's header; a date field holding neither blanks nor a real day, and a
// field holding zero bytes (memo references aside), is a finding.
std::vector<std::string> checkTable(WorkArea& area);

// For a file from another site: reads it as checkTable does and throws the
// first damage found ("Satz 3: Nullbytes im Feld NAME"), naming the file it
// lies in, the table or its memo file. A table longer than its header's
// count and end mark is damage too: its uncounted records would be lost.
void readWhole(WorkArea& area);

// Walks an index file against the table open in the area: every record once
// (deleted ones too, whose keys stay until a pack), keys in order, each key
// equal to its expression's value on its record, no page both free and in
// the tree. Moves the area's record.
std::vector<std::string> checkIndex(WorkArea& area, const std::filesystem::path& index);

}  // namespace rt::db
