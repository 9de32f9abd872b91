#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tables/catalogue.h"

namespace tables {

// Makes the table empty with its catalogue layout (and memo file) in
// `directory`, a drive path ending with a backslash, then appends the records
// a new installation holds and builds its index files.
void installTable(const TableSpec& spec, const std::string& directory);

// Every table a new installation holds: those of the data directory in
// `dataDirectory`, the local ones (the settings table) in C:\QIRA\. A table
// already there stays as it is. `progress` hears each table's name first.
void installTables(const std::string& dataDirectory, const std::function<void(std::string_view)>& progress = {});

}  // namespace tables
