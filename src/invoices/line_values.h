#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"
#include "shell/money_pair.h"

namespace invoices {

// What the line handlers share: the values the edit panel hands them, the
// fields they read, and the amounts they write.

// The panel's value at `index` (from 0) as text or number; "" or 0 when it is missing or of another type.
std::string entryText(const rt::Array& values, std::size_t index);
double entryNumber(const rt::Array& values, std::size_t index);

double val(std::string_view text);
std::string fieldText(const rt::db::WorkArea& table, std::string_view name);
// A record number as a line number: Str(n,2,0).
std::string lineNumber(rt::db::RecNo record);

// The two amounts of a line from the article's two prices.
shell::MoneyPair articlePrices(const rt::db::WorkArea& article);
// A typed amount goes into the leading currency and the other follows by the
// money-pair rule. Checked before anything is written, so that a line is
// written whole or not at all: an amount with no room in the line is a Data
// error of `routine` that says so.
shell::MoneyPair typedPair(const rt::db::WorkArea& line, double amount, std::string_view routine);
void putPair(rt::db::WorkArea& line, const shell::MoneyPair& pair);

// The line a picked article goes into, made current in the scratch table of
// the selected work area: the current line, unless it holds an article
// already and `current` is false; then the first line without one, or a new
// line at the end when every line has one.
void goToTargetLine(bool current);

}  // namespace invoices
