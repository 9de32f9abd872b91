#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"

namespace rt::db {
class WorkArea;
}

namespace rt::gui {

// One column of a browse panel, or one field of an edit panel.
struct PanelColumn {
  // The field of the work area's table.
  std::string field;
  // Instead: the named value whose text names the field, read at every use,
  // so that the money columns follow the leading currency.
  std::string fieldVariable;
  // Instead: the value for the current record; such a column is never stored.
  std::function<Value()> read;
  std::string heading;
  // In characters; -1: the field's width.
  int width = -1;
  bool readOnly = false;
  // The edit panel shows it in the empty entry field and as its tip.
  std::string prompt;
};

// A column for every field of the area's table, in table order, headed by its name.
std::vector<PanelColumn> fieldColumns(const db::WorkArea& area);

// The field a column stands for at this moment; "" for a read routine or for
// a name the table does not have.
std::string columnField(const PanelColumn& column, const db::WorkArea& area);
// Whether the edit panel may write the column back to its field.
bool isStorable(const PanelColumn& column, const db::WorkArea& area);
// The column's value on the area's current record (read routines run with the area selected).
Value columnValue(const PanelColumn& column, db::WorkArea& area);
// In characters: the given width, else the field's, else the heading's.
int columnWidth(const PanelColumn& column, const db::WorkArea& area);
// What an entry field of the column takes: the field's width, however narrow
// the column, and for a number the points between its thousands ("12.345,67"
// in a field of 8 with 2 decimals).
int typingWidth(const PanelColumn& column, const db::WorkArea& area);

// A value as the panels show it: text without trailing blanks, numbers with
// the decimals they carry, dates "dd.mm.yyyy" (the empty date as nothing),
// logicals "J" or "N".
std::string displayText(const Value& value);
// Typed text as a value of the type of `like` (the stored value): text as
// typed, a number read the German way ("12,50", "1.234" or "12.50") with the
// stored width and decimals, a date through the date conversion, a logical
// from "J", "T" or "Y". Nothing for a date that does not exist, a text that is
// no number, or a number with more decimals than its field holds or too wide
// for it.
std::optional<Value> entryValue(std::string_view text, const Value& like);
// The German message that refuses what entryValue did not take, naming the field.
std::string entryRefusal(std::string_view text, const Value& like, std::string_view fieldName);
// The value of a blank record of the same type.
Value blankLike(const Value& like);

}  // namespace rt::gui
