#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/core/value.h"

namespace rt::gui {

// The routines an edit panel calls by name (from the routine registry) with
// the values of its fields: the delete handler before a record goes (0 lets it
// go, anything else keeps it), the insert handler before a blank record is
// added, the change handler before entered values are stored, while the
// record still holds its old ones. A handler may change the values it gets.
struct PanelHandlers {
  std::string remove;
  std::string insert;
  std::string change;
};

// Runs the handler with the area selected; nothing when no name is given or
// no routine is registered under it.
std::optional<Value> callPanelHandler(std::string_view name, int area, Array& values);

}  // namespace rt::gui
