/*
 * Reads and sets named working variables in the shared memvars, reads fields of the case work
 * area, and builds short text pieces from both. The case readers go through caseValue, so their
 * results depend on the record that area stands on when they are called.
 */
#include "forms/internal/working_values.h"

#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace forms {

void assign(std::string_view name, rt::Value value) { rt::memvars().set(name, std::move(value)); }

std::string text(std::string_view name) { return rt::memvars().text(name); }

rt::Value caseValue(std::string_view field) { return rt::db::area(tables::kCaseArea).get(field); }

std::string caseText(std::string_view field) { return caseValue(field).text(); }

std::string caseTrimmed(std::string_view field) { return rt::trimRight(caseText(field)); }

std::string caseDate(std::string_view field) { return caseValue(field).date().text(); }

std::string joined(std::string_view first, std::string_view separator, std::string_view second) {
  return rt::joinedParts(separator, {caseText(first), caseText(second)});
}

std::string nameLine(std::string_view firstName, std::string_view name) { return joined(firstName, " ", name); }

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Pads only: a longer text comes back whole, so the result can exceed the width.
std::string atLeast(std::string_view text, std::size_t width) {
  return text.size() >= width ? std::string(text) : rt::padRight(text, width);
}

std::string firmName() { return rt::trimRight(text("zunter1")) + " " + rt::trimRight(text("zunter2")); }

std::string firmPlace() { return withoutPostcode(text("zbestort")); }

std::string withoutPostcode(std::string_view line) {
  const std::string town = rt::trim(line);
  const std::size_t blank = town.find(' ');
  // A postcode is a first word of digits alone. In "12345 Kestorf" the first blank and the first
  // non-digit are both at 5, so "Kestorf" is left; in "Bad Kestorf" they are at 3 and 0, so the
  // line stays whole.
  const bool postcode = blank != std::string::npos && town.find_first_not_of("0123456789") == blank;
  return postcode ? rt::trim(town.substr(blank + 1)) : town;
}

}  // namespace forms
