/*
 * Keeps one handler for each key in a map that is made on first use.
 */
#include "rt/gui/application_keys.h"

#include <map>
#include <utility>

namespace rt::gui {

namespace {

std::map<int, KeyHandler>& bindings() {
  static std::map<int, KeyHandler> handlers;
  return handlers;
}

}  // namespace

KeyHandler bindApplicationKey(int key, KeyHandler handler) {
  auto found = bindings().find(key);
  KeyHandler previous = found != bindings().end() ? std::move(found->second) : KeyHandler();
  if (handler)
    bindings()[key] = std::move(handler);
  else if (found != bindings().end())
    bindings().erase(found);
  return previous;
}

// The pointer leads into the map: binding other keys leaves it valid, unbinding this key does not.
const KeyHandler* applicationKey(int key) {
  auto found = bindings().find(key);
  return found != bindings().end() ? &found->second : nullptr;
}

}  // namespace rt::gui
