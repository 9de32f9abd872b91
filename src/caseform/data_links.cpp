/*
 * Builds the functions through which an entry field shows and stores its value and, for dates and
 * times, first reads the typed text. They look up the case area at each call, so the selected work
 * area plays no part. Text and memo differ only in showing: both store what they are given.
 */
#include "caseform/data_links.h"

#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/typed_readers.h"
#include "tables/work_areas.h"

namespace caseform {

namespace {

using rt::Value;

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

Value read(const std::string& field) { return caseArea().get(field); }

void write(const std::string& field, const Value& value) {
  if (caseArea().eof()) return;
  caseArea().put(field, value);
}

// 9.5 gives " 9.50"; 0 counts as no time and gives an empty text.
std::string timeText(double time) { return time == 0 ? std::string() : rt::expr::str({time}, 5, 2); }

}  // namespace

rt::gui::DataLink dataLink(LinkKind kind, std::string field) {
  // The name is captured by copy, because the link is used after this call has returned.
  const auto store = [field](const Value& value) { write(field, value); };
  switch (kind) {
    case LinkKind::Text: return {[field] { return Value(rt::trimRight(read(field).text())); }, store, {}};
    case LinkKind::Date:
      return {[field] {
                const rt::Date date = read(field).date();
                return Value(date.empty() ? std::string() : date.text());
              },
              store, rt::gui::readDate};
    case LinkKind::Time:
      return {[field] { return Value(timeText(read(field).num())); }, store,
              [](std::string_view typed) { return rt::gui::readTime(typed); }};
    case LinkKind::CaseNumber:
      // "000123" is stored as the number 123.
      return {[field] { return Value(rt::expr::strZero(read(field).numberWithFormat(), 6, 0)); },
              [field](const Value& text) { write(field, Value(rt::expr::val(text.text()))); },
              {}};
    case LinkKind::Memo: return {[field] { return Value(read(field).text()); }, store, {}};
  }
  return {};
}

}  // namespace caseform
