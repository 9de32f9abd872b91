#pragma once

#include <functional>
#include <string_view>

#include "rt/db/workarea.h"

namespace invoiceprint {

// Whether a line is one the print takes; by default, one of the case.
using LineTest = std::function<bool(const rt::db::WorkArea& line)>;

// Visits the lines of case `cAuf` (Str(auftrnr,6,0)) in work area `area`,
// the area standing on each. A table of the case set is read in the run of
// its index from the case's first line to the next case's and left there; an
// editor's scratch table (work area 13) is read whole in its order, since a
// blank line may stand between the case's lines, and keeps its position.
// Open views of the area are not told of the walk.
void visitCaseLines(int area, std::string_view cAuf, const std::function<void()>& visit, const LineTest& taken = {});

}  // namespace invoiceprint
