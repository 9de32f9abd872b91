/*
 * Resolves column descriptions to fields, values, widths and text, and turns typed text back into
 * values. columnField comes first: storability, value and widths build on it, so a field named by
 * a variable is looked up anew at each call and can change between two calls. For typing, the
 * stored value serves as the pattern: entryValue takes type and number format from it, and
 * entryRefusal repeats the same reading to word the message when entryValue returned nothing.
 */
#include "rt/gui/panel_column.h"

#include <algorithm>

#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/typed_number.h"
#include "rt/db/workarea.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"

namespace rt::gui {

using namespace rt::literals;

std::vector<PanelColumn> fieldColumns(const db::WorkArea& area) {
  std::vector<PanelColumn> columns;
  for (int position = 1; position <= area.fieldCount(); ++position) {
    PanelColumn column;
    column.field = column.heading = area.field(position).name;
    columns.push_back(std::move(column));
  }
  return columns;
}

// A field variable replaces the fixed field entirely: when it is missing or holds no text, the
// name ends up empty and column.field is not used instead. Trimming lets a padded value such as
// "PREIS   " still name its field.
std::string columnField(const PanelColumn& column, const db::WorkArea& area) {
  if (column.read) return {};
  std::string name = column.field;
  if (!column.fieldVariable.empty()) {
    const Value* variable = memvars().find(column.fieldVariable);
    name = variable != nullptr && variable->isText() ? trim(variable->text()) : std::string();
  }
  return area.isOpen() && area.hasField(name) ? name : std::string();
}

bool isStorable(const PanelColumn& column, const db::WorkArea& area) {
  return !column.readOnly && !columnField(column, area).empty();
}

// The scope keeps the area selected until the read routine has returned. A column without a valid
// field gives an empty Value and the area is not asked.
Value columnValue(const PanelColumn& column, db::WorkArea& area) {
  if (column.read) {
    db::SelectScope scope(area.number());
    return column.read();
  }
  std::string field = columnField(column, area);
  return field.empty() ? Value() : area.get(field);
}

int columnWidth(const PanelColumn& column, const db::WorkArea& area) {
  if (column.width > 0) return column.width;
  std::string field = columnField(column, area);
  if (field.empty()) return std::max<int>(static_cast<int>(column.heading.size()), 1);
  const db::FieldSpec& spec = area.field(area.fieldPos(field));
  // A date is stored in 8 characters but shown as "dd.mm.yyyy", hence 10.
  return spec.type == 'D' ? 10 : spec.type == 'L' ? 1 : spec.type == 'M' ? 40 : spec.width;
}

int typingWidth(const PanelColumn& column, const db::WorkArea& area) {
  std::string field = columnField(column, area);
  if (field.empty()) return columnWidth(column, area);
  // A narrower column only shows less: what the field holds can be typed.
  PanelColumn whole = column;
  // With -1 columnWidth passes over the given width and reaches the field's.
  whole.width = -1;
  int width = columnWidth(whole, area);
  const db::FieldSpec& spec = area.field(area.fieldPos(field));
  if (spec.type != 'N') return width;
  // For width 8 with 2 decimals: 8 - 3 leaves 5 whole digits, (5 - 1) / 3 gives 1 point, so 9
  // characters. The max keeps a very narrow field from giving a negative count.
  int wholeDigits = width - (spec.decimals > 0 ? spec.decimals + 1 : 0);
  return width + std::max(wholeDigits - 1, 0) / 3;
}

std::string displayText(const Value& value) {
  switch (value.type()) {
    case Type::Character:
    case Type::Memo: return trimRight(value.text());
    case Type::Number: return trim(expr::str(value.numberWithFormat()));
    case Type::Date: return value.date().empty() ? std::string() : value.date().text();
    case Type::Logical: return value.logical() ? "J" : "N";
    default: return {};
  }
}

namespace {

NumberField fieldOf(const Value& like) {
  const Number& format = like.numberWithFormat();
  return format.width > 0 ? NumberField{format.width, format.decimals} : NumberField{};
}

}  // namespace

std::optional<Value> entryValue(std::string_view text, const Value& like) {
  switch (like.type()) {
    case Type::Number: {
      const NumberField field = fieldOf(like);
      const TypedNumber typed = readTypedNumber(text, field);
      if (!typed) return std::nullopt;
      // With a stored width the value takes the field's format; without one it keeps the decimals
      // that were typed.
      return field.width > 0 ? Value::number(typed.value, field.width, field.decimals)
                             : Value(Number{typed.value, 0, typed.decimals});
    }
    case Type::Date: {
      std::optional<Date> date = parseDate(text, today());
      if (!date) return std::nullopt;
      return Value(*date);
    }
    case Type::Logical: {
      std::string word = trim(text);
      // Empty input counts as "N", so clearing a logical gives false. The cast matters because
      // toupper is undefined for negative chars, such as umlauts in a signed char.
      char first = word.empty() ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
      return Value(first == 'J' || first == 'T' || first == 'Y');
    }
    case Type::Memo: return Value::memo(std::string(text));
    default: return Value(text);
  }
}

std::string entryRefusal(std::string_view text, const Value& like, std::string_view fieldName) {
  if (like.isNumber()) {
    // Must be the same format entryValue used, or the message could give another reason than the
    // one that refused the text.
    const NumberField field = fieldOf(like);
    return numberRefusal(readTypedNumber(text, field), text, fieldName, field);
  }
  // An impossible date is named as the console's entry fields name it.
  const std::string_view what =
      like.isDate() ? "Ungültiges Datum im Feld \""_cp850 : "Ungültige Eingabe im Feld \""_cp850;
  return std::string(what) + std::string(fieldName) + "\": " + std::string(text);
}

Value blankLike(const Value& like) {
  switch (like.type()) {
    case Type::Number: {
      // Keeps width and decimals, so that a later entry is still checked against them.
      const Number& format = like.numberWithFormat();
      return Value::number(0, format.width, format.decimals);
    }
    case Type::Date: return Value(Date());
    case Type::Logical: return Value(false);
    case Type::Memo: return Value::memo({});
    case Type::Character: return Value(std::string(like.text().size(), ' '));
    default: return {};
  }
}

}  // namespace rt::gui
