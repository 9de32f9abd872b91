/*
 * Wraps one routine as both sides of a link.
 */
#include "rt/gui/data_link.h"

namespace rt::gui {

// Each side captures its own copy; `read` stays empty.
DataLink DataLink::fromRoutine(const Value& routine) {
  return {[routine] { return routine.call(); }, [routine](const Value& value) { routine.call({value}); }};
}

}  // namespace rt::gui
