#pragma once

#include <string_view>

#include "rt/core/value.h"
#include "rt/db/field.h"

namespace tables {

// Gives the table cDatei of the data directory, open in the current work
// area, the fields of the list: missing ones appended, differing ones
// redefined in place, every record carried over by field name. Its tracking
// twin "t" + cDatei, when there is one, is rewritten to the new structure and
// the tracking fields. Nothing is touched when every field is there already.
// Afterwards the area holds the table unchanged or the last scratch copy.
void Erweiterung(std::string_view cDatei, const rt::db::Structure& aErweiterung);

// Exact comparison of two arrays, element by element and to any depth.
bool ACompare(const rt::Array& aArray1, const rt::Array& aArray2);

// The structure as the table engine reports it, and back.
rt::Array structureArray(const rt::db::Structure& structure);
rt::db::Structure structureOf(const rt::Array& array);

}  // namespace tables
