/*
 * Keeps the program's routines in one map from upper-case name to shared entry, and runs them.
 * add() fills the map and entry() hands out what a compiled call may hold. The calls by name meet
 * in callEntry(), which puts the registered name on the call chain while the routine runs.
 */
#include "rt/expr/registry.h"

#include "rt/core/collation.h"
#include "rt/core/error.h"

namespace rt::expr {

void Routines::add(std::string_view name, Routine routine, Callers callers) {
  std::string key = upper(name);
  // An existing entry is changed in place, so that compiled calls holding it run the new routine.
  // Its name keeps the spelling of the first registration.
  auto& entry = entries_[key];
  if (!entry) entry = std::make_shared<Entry>(Entry{std::string(name), {}});
  entry->routine = std::move(routine);
  entry->callers = callers;
}

void Routines::remove(std::string_view name) { entries_.erase(upper(name)); }

bool Routines::has(std::string_view name) const { return find(name) != nullptr; }

const Routine* Routines::find(std::string_view name) const {
  auto it = entries_.find(upper(name));
  return it == entries_.end() ? nullptr : &it->second->routine;
}

std::shared_ptr<const Routines::Entry> Routines::entry(std::string_view name) const {
  auto it = entries_.find(upper(name));
  return it == entries_.end() ? nullptr : it->second;
}

Value Routines::call(std::string_view name, std::vector<Value>& arguments) const {
  // found shares the entry, which therefore outlives a remove() made by the routine while it runs.
  auto found = entry(name);
  if (!found) throw Error(Error::Kind::Unknown, std::string(name), "Routine nicht vorhanden: " + std::string(name));
  return callEntry(*found, arguments);
}

// The parameter has a name and so counts as an lvalue: this reaches the overload above, not
// itself.
Value Routines::call(std::string_view name, std::vector<Value>&& arguments) const { return call(name, arguments); }

Value callIfRegistered(std::string_view name, std::vector<Value>& arguments) {
  auto found = routines().entry(name);
  return found ? callEntry(*found, arguments) : Value();
}

Value callIfRegistered(std::string_view name, std::vector<Value>&& arguments) {
  return callIfRegistered(name, arguments);
}

Value callEntry(const Routines::Entry& entry, std::vector<Value>& arguments) {
  CallFrame frame(entry.name);
  return entry.routine(arguments);
}

Routines& routines() {
  static Routines instance;
  return instance;
}

}  // namespace rt::expr
