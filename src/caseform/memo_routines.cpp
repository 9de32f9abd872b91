/*
 * Stores a text part's content as the current case's note, and turns a list of numbers into lines
 * of text.
 */
#include "caseform/caseform.h"
#include "dialogs/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/text_part.h"
#include "tables/work_areas.h"

namespace caseform {

// False means the note was not written: the case area is closed or at its end, or the record could
// not be locked.
bool No(rt::gui::TextPart& field) {
  const std::string text = field.getData();
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  if (!cases.isOpen() || cases.eof()) return false;
  rt::db::SelectScope scope(tables::kCaseArea);
  // A lock this station held before stays held.
  const std::optional<rt::db::RecordLock> lock = dialogs::lockForWriting();
  if (!lock) return false;
  cases.put("NOTIZ", rt::Value(text));
  return true;
}

// An empty array gives a single space; otherwise each number follows on a new line of its own.
std::string Noti(const rt::Array& aDRLL) {
  std::string text = " ";
  for (const rt::Value& number : aDRLL) text += "\r\n" + rt::expr::str(number.numberWithFormat());
  return text;
}

}  // namespace caseform
