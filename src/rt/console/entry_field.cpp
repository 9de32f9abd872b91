/*
 * Connects entry fields to named values.
 */
#include "rt/console/entry_field.h"

#include "rt/core/memvars.h"

namespace rt::console {

Binding bindNamedValue(std::string name) {
  // Each lambda keeps its own copy, since the parameter dies on return.
  return Binding{[name] { return memvars().get(name); }, [name](const Value& value) { memvars().set(name, value); }};
}

}  // namespace rt::console
