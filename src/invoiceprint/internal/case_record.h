#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/value.h"

class QWidget;

namespace invoiceprint {

// The key of the case `cAuf` (as Str(auftrnr,6,0)) in work area 1's order,
// which pads a pre-need contract's number with zeros.
std::string caseKey(std::string_view cAuf);

// Puts work area 1 on the case `cAuf`; a case that is not there is said in a
// German message over `owner`.
[[nodiscard]] bool seekCase(std::string_view cAuf, QWidget* owner);

// A field of the current case record as stored; trimmed at the right.
std::string caseText(std::string_view field);
std::string caseTrimmed(std::string_view field);
double caseNumber(std::string_view field);

// The name lines of the case, "Frau Anna Meyer" and "Eva Schulz": the
// deceased with the form of address, the contact person with the first name.
std::string deceasedLine();
std::string contactLine();

}  // namespace invoiceprint
