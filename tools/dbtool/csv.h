#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"

namespace dbtool {

// CSV in UTF-8: a field quoted when it holds a comma, a quote or a line break,
// with its quotes doubled.
std::string csvField(std::string_view utf8);

// The field names of the table, comma-separated.
std::string csvHeader(const rt::db::WorkArea& table);

// The current record: text trimmed on the right, numbers as their field text
// trimmed, dates "dd.mm.yyyy" or empty, logicals "T" or "F", memo text in full.
std::string csvRecord(const rt::db::WorkArea& table);

}  // namespace dbtool
