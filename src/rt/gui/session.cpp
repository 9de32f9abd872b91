/*
 * Looks for the first of three environment variables that is set and not empty; an empty one
 * counts as unset.
 */
#include "rt/gui/session.h"

#include <cstdlib>
#include <initializer_list>

namespace rt::gui {

bool graphicalSession() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace rt::gui
