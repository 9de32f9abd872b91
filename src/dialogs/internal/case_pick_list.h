#pragma once

#include <string>
#include <vector>

namespace dialogs {

// The rows of the case pick list: the latest cases of the case table (work
// area 1) in record order, newest first, at most 31, each "001234 - Vorname
// Name". The case table keeps its order and record.
std::vector<std::string> casePickRows();

// The case number at the start of a pick-list row.
std::string pickedCaseNumber(const std::string& row);

}  // namespace dialogs
