#include "caseform/data_links.h"

#include <QWidget>
#include <algorithm>

#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/message_box.h"
#include "rt/gui/text_part.h"
#include "tables/work_areas.h"

namespace caseform {

namespace {

using namespace rt::literals;
using rt::Value;

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

Value read(const std::string& field) { return caseArea().get(field); }

void write(const std::string& field, const Value& value) {
  if (caseArea().eof()) return;
  caseArea().put(field, value);
}

std::string timeText(double time) { return time == 0 ? std::string() : rt::expr::str({time}, 5, 2); }

// The stored time stays when the typed one does not fit the field.
void writeTime(const std::string& field, const std::string& typed, rt::gui::TextPart& part) {
  std::string text = typed;
  if (auto comma = std::find(text.begin(), text.end(), ','); comma != text.end()) *comma = '.';
  try {
    write(field, Value(rt::expr::val(text)));
  } catch (const rt::Error& error) {
    if (error.kind() != rt::Error::Kind::Data) throw;
    auto* owner = dynamic_cast<QWidget*>(&part);
    const std::string message = "Die Uhrzeit \"" + rt::trim(typed) + std::string("\" ist zu groß für das Feld "_cp850) +
                                field + ".\r\nDie gespeicherte Uhrzeit bleibt erhalten.";
    rt::gui::messageBox(owner != nullptr ? owner->window() : nullptr, message, "Eingabe nicht gespeichert",
                        rt::gui::Buttons::Ok, rt::gui::Icon::Warning);
    part.setData();
  }
}

}  // namespace

rt::gui::DataLink dataLink(LinkKind kind, std::string field, rt::gui::TextPart& part) {
  switch (kind) {
    case LinkKind::Text:
      return {[field] { return Value(rt::trimRight(read(field).text())); },
              [field](const Value& text) { write(field, text); }};
    case LinkKind::Date:
      return {[field] {
                const rt::Date date = read(field).date();
                return Value(date.empty() ? std::string() : date.text());
              },
              [field](const Value& text) { write(field, Value(rt::ctod(text.text(), rt::today()))); }};
    case LinkKind::Time:
      return {[field] { return Value(timeText(read(field).num())); },
              [field, &part](const Value& text) { writeTime(field, text.text(), part); }};
    case LinkKind::CaseNumber:
      return {[field] { return Value(rt::expr::strZero(read(field).numberWithFormat(), 6, 0)); },
              [field](const Value& text) { write(field, Value(rt::expr::val(text.text()))); }};
    case LinkKind::Memo:
      return {[field] { return Value(read(field).text()); }, [field](const Value& text) { write(field, text); }};
  }
  return {};
}

}  // namespace caseform
