#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"

namespace rt::expr {

// The routines the program calls by name: menu items, maintenance frames,
// dialog handlers and stored expressions. Each subsystem registers its
// routines at start-up under their system names; names are matched without
// regard to case. The built-in functions are not in here.
class Routines {
 public:
  // Texts read from files and tables reach only the routines registered for
  // them; the program's own texts reach every routine.
  enum class Callers { Program, StoredTexts };

  // A later registration under the same name replaces the routine, also for
  // expressions compiled before.
  void add(std::string_view name, Routine routine, Callers callers = Callers::Program);
  // The name is no longer registered; what a compiled call holds keeps its
  // routine. For a test's stand-in that must leave no trace.
  void remove(std::string_view name);
  bool has(std::string_view name) const;
  // nullptr when nothing is registered under the name, so that a menu item
  // whose routine is missing can do nothing.
  const Routine* find(std::string_view name) const;
  // An Unknown error when nothing is registered under the name. The name is
  // on the call chain of error reports while the routine runs.
  Value call(std::string_view name, std::vector<Value>& arguments) const;
  Value call(std::string_view name, std::vector<Value>&& arguments = {}) const;

  // What a compiled call holds on to: it sees later registrations.
  struct Entry {
    std::string name;
    Routine routine;
    Callers callers = Callers::Program;
  };
  std::shared_ptr<const Entry> entry(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<Entry>, std::less<>> entries_;
};

// The one registry of the run.
Routines& routines();

// A routine without arguments or result as the registry takes it:
// routines().add("PRBEST", procedure<PRBEST>).
template <void (*run)()>
Value procedure(std::vector<Value>&) {
  run();
  return {};
}

// Runs the routine registered under the name; nil when none is, since its
// subsystem is not built in yet. For calls up the layers that may go
// unanswered; the routine may hand values back through its arguments.
Value callIfRegistered(std::string_view name, std::vector<Value>& arguments);
Value callIfRegistered(std::string_view name, std::vector<Value>&& arguments = {});

// Runs a registered routine's entry, with its name on the call chain.
Value callEntry(const Routines::Entry& entry, std::vector<Value>& arguments);

}  // namespace rt::expr
