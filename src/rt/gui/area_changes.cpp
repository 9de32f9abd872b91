/*
 * Holds the process's one AreaChanges, made on first use and never deleted.
 */
#include "rt/gui/area_changes.h"

namespace rt::gui {

AreaChanges& AreaChanges::instance() {
  static AreaChanges* changes = new AreaChanges;
  return *changes;
}

}  // namespace rt::gui
