#include "rt/gui/panel_handlers.h"

#include <vector>

#include "rt/db/workareas.h"
#include "rt/expr/registry.h"

namespace rt::gui {

std::optional<Value> callPanelHandler(std::string_view name, int area, Array& values) {
  if (name.empty() || !expr::routines().has(name)) return std::nullopt;
  // The handler leaves the selection where it wants it.
  db::select(area);
  Value array = Value::array(values);
  std::vector<Value> arguments{array};
  Value result = expr::routines().call(name, arguments);
  values = array.elements();
  return result;
}

}  // namespace rt::gui
