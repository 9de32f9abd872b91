#pragma once

#include <functional>

#include "rt/core/value.h"

namespace rt::gui {

// What binds a part to its value (a field, a named value): the part reads
// through `get` when it is loaded and writes through `set` when its value is
// taken. Either side may be missing.
struct DataLink {
  std::function<Value()> get;
  std::function<void(const Value&)> set;

  // A routine reference that reads when called without an argument and writes
  // its one argument otherwise, as the stored link texts compile.
  static DataLink fromRoutine(const Value& routine);
};

}  // namespace rt::gui
