/*
 * Turns a work area into CSV text one line at a time. csvHeader and csvRecord both walk the fields
 * from position 1 in the same order, so header and values line up, and pass each text through
 * csvField after conversion from code page 850.
 */
#include "csv.h"

#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace dbtool {

std::string csvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string quoted = "\"";
  // Doubling each inner quote keeps it apart from the closing one: a"b becomes "a""b".
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string csvHeader(const rt::db::WorkArea& table) {
  std::string line;
  for (int field = 1; field <= table.fieldCount(); ++field)
    line += (field > 1 ? "," : "") + csvField(rt::cp850ToUtf8(table.field(field).name));
  return line;
}

std::string csvRecord(const rt::db::WorkArea& table) {
  std::string line;
  for (int position = 1; position <= table.fieldCount(); ++position) {
    const rt::db::FieldSpec& field = table.field(position);
    rt::Value value = table.get(position);
    std::string text;
    switch (field.type) {
      // Formatted with the field's own width and decimals, then trimmed of the padding.
      case 'N': text = rt::trim(rt::formatNumber(value.num(), field.width, field.decimals)); break;
      case 'D': text = value.date().empty() ? "" : value.date().text(); break;
      case 'L': text = value.logical() ? "T" : "F"; break;
      case 'M': text = value.text(); break;
      default: text = rt::trimRight(value.text()); break;
    }
    line += (position > 1 ? "," : "") + csvField(rt::cp850ToUtf8(text));
  }
  return line;
}

}  // namespace dbtool
