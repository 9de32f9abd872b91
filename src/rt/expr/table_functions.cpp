/*
 * Answers the expression functions about the table in the current work area: position, state and
 * fields. Each function asks openArea() anew, so it follows the selection of the moment and keeps
 * no state. tableFunctions() hands out the list by which they are found.
 */
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/internal/functions.h"

namespace rt::expr {

namespace {

// The current work area when a table is open there. With none open the
// functions answer as at the end of an empty table.
db::WorkArea* openArea() {
  db::WorkArea& area = db::current();
  return area.isOpen() ? &area : nullptr;
}

Value recordNumber(Arguments) {
  db::WorkArea* area = openArea();
  return static_cast<double>(area ? area->recNo() : 0);
}

Value lastRecord(Arguments) {
  db::WorkArea* area = openArea();
  return static_cast<double>(area ? area->lastRec() : 0);
}

Value atEnd(Arguments) {
  db::WorkArea* area = openArea();
  // Without a table both the end and the start are reported, so a loop that runs until eof() stops
  // at once.
  return !area || area->eof();
}

Value atStart(Arguments) {
  db::WorkArea* area = openArea();
  return !area || area->bof();
}

Value isDeleted(Arguments) {
  db::WorkArea* area = openArea();
  return area && area->deleted();
}

Value fieldCount(Arguments) {
  db::WorkArea* area = openArea();
  return area ? area->fieldCount() : 0;
}

Value fieldPosition(Arguments a) {
  // The argument is read first, whether or not a table is open.
  const std::string& name = textArgument(a, 0, "FIELDPOS");
  db::WorkArea* area = openArea();
  // Blanks around the name do not matter: ' NAME1 ' finds NAME1.
  return area ? area->fieldPos(trim(name)) : 0;
}

// The position when it names a field of the open table.
db::WorkArea* areaWithField(Arguments a, std::string_view function, int& position) {
  position = toInt(numberArgument(a, 0, function).value);
  db::WorkArea* area = openArea();
  // Fields count from 1. In a table of two fields, 0 and 3 give nullptr, and the callers then
  // answer nil for the value or an empty text for the name.
  return area && position >= 1 && position <= area->fieldCount() ? area : nullptr;
}

Value fieldValue(Arguments a) {
  int position = 0;
  db::WorkArea* area = areaWithField(a, "FIELDGET", position);
  return area ? area->get(position) : Value();
}

Value fieldName(Arguments a) {
  int position = 0;
  db::WorkArea* area = areaWithField(a, "FIELDNAME", position);
  return area ? area->field(position).name : std::string();
}

// The two numbers are the fewest and the most arguments. The parser checks them before it builds a
// call, so the functions may use a[0] without asking for the size.
constexpr Builtin kFunctions[] = {
    {"RECNO", 0, 0, recordNumber},
    {"LASTREC", 0, 0, lastRecord},
    {"EOF", 0, 0, atEnd},
    {"BOF", 0, 0, atStart},
    {"DELETED", 0, 0, isDeleted},
    {"FCOUNT", 0, 0, fieldCount},
    {"FIELDPOS", 1, 1, fieldPosition},
    {"FIELDGET", 1, 1, fieldValue},
    {"FIELDNAME", 1, 1, fieldName},
};

}  // namespace

std::span<const Builtin> tableFunctions() { return kFunctions; }

}  // namespace rt::expr
