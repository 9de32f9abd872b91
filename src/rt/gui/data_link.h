#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rt/core/value.h"

namespace rt::gui {

// What a data link makes of a typed text: the value to store, or why the text
// cannot be read.
struct Reading {
  std::optional<Value> value;
  // CP850, naming what was typed: "31.02.1941 ist kein gültiges Datum."
  std::string refusal;
  // How the part shows the value once it is left, where the value has one
  // form whatever was typed: "01021950" is shown "01.02.1950".
  std::optional<std::string> shown;

  static Reading of(Value value) { return {std::move(value), {}, {}}; }
  static Reading refused(std::string why) { return {std::nullopt, std::move(why), {}}; }
};

// Reads a typed text; a reader refuses what it cannot read, so that nothing
// typed is stored as something else.
using Reader = std::function<Reading(std::string_view typed)>;

// What binds a part to its value (a field, a named value): the part reads
// through `get` when it is loaded and writes through `set` when its value is
// taken. Either side may be missing. With a reader, `set` gets what the
// reader made of the text, and a text it refuses is not written at all;
// without one, `set` gets the text as typed.
struct DataLink {
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  Reader read = {};

  // A routine reference that reads when called without an argument and writes
  // its one argument otherwise, as the stored link texts compile.
  static DataLink fromRoutine(const Value& routine);
};

}  // namespace rt::gui
