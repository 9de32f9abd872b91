#pragma once

#include <functional>
#include <string>

#include "rt/core/value.h"

namespace rt::console {

// Where an entry field reads its value and writes it back: a named value, a
// field of the current record, anything the caller binds.
struct Binding {
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  // A table's field holds data even where it has one place: it waits for
  // Enter, unlike the one-key answer a working value of one place gives.
  bool recordField = false;
};

// The named value of the run, looked up each time it is read or written.
Binding bindNamedValue(std::string name);

// Why a field's value cannot be taken, in German; empty when it can.
using Check = std::function<std::string(const Value&)>;

// An entry field placed on the screen, waiting for the next read. A text
// wider than the field's room scrolls sideways while it is edited; the room
// is `width` cells where that is above 0, else up to the last column.
struct EntryField {
  int row = 0;
  int column = 0;
  Binding binding;
  std::string picture;
  int width = 0;
  Check check;
};

}  // namespace rt::console
