#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rt/core/joined_parts.h"
#include "rt/core/value.h"

namespace forms {

// The working values of a form run, named values as the routines it calls
// see them.
void assign(std::string_view name, rt::Value value);
std::string text(std::string_view name);

// Fields of the case, the current record of work area 1: as stored, without
// trailing blanks, a date as "dd.mm.yyyy" ("  .  .    " when empty).
rt::Value caseValue(std::string_view field);
std::string caseText(std::string_view field);
std::string caseTrimmed(std::string_view field);
std::string caseDate(std::string_view field);

// Two fields joined by the separator as rt::joinedParts joins them: an
// empty one leaves neither itself nor the separator.
std::string joined(std::string_view first, std::string_view separator, std::string_view second);
// First name, one blank and name; the name alone without a first name.
std::string nameLine(std::string_view firstName, std::string_view name);

std::string blanks(std::size_t count);
// Filled with blanks up to the width, never cut.
std::string atLeast(std::string_view text, std::size_t width);

// The firm's name in two parts joined by one blank, from the firm data.
std::string firmName();
// The firm's town without its postcode, from the same settings.
std::string firmPlace();
// The town of a line "37412 Quellbrunn"; a line without a postcode as it is.
std::string withoutPostcode(std::string_view line);

}  // namespace forms
