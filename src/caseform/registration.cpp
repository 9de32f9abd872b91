/*
 * Makes three routines callable by name with untyped arguments. A missing argument or one of the
 * wrong type raises no error here: it becomes an empty text, a false result or an empty array.
 */
#include <QWidget>

#include "caseform/caseform.h"
#include "dialogs/window_value.h"
#include "rt/expr/registry.h"
#include "rt/gui/text_part.h"

namespace caseform {

namespace {

using rt::Value;

// The static nil keeps the returned reference valid when the list is too short.
const Value& argument(const std::vector<Value>& arguments, std::size_t index) {
  static const Value nil;
  return index < arguments.size() ? arguments[index] : nil;
}

}  // namespace

void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("best4p", [](std::vector<Value>& arguments) {
    const Value& title = argument(arguments, 0);
    best4p(title.isText() ? title.text() : std::string());
    return Value();
  });
  routines.add("No", [](std::vector<Value>& arguments) {
    // The cast gives null for no window as well as for a window that holds no text, and No is then
    // not called.
    auto* field = dynamic_cast<rt::gui::TextPart*>(dialogs::windowOf(argument(arguments, 0)));
    return Value(field != nullptr && No(*field));
  });
  routines.add("Noti", [](std::vector<Value>& arguments) {
    const Value& numbers = argument(arguments, 0);
    return Value(Noti(numbers.isArray() ? numbers.elements() : rt::Array()));
  });
}

}  // namespace caseform
