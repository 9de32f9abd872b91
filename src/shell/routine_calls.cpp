/*
 * Looks up a chosen routine in the registry and runs it, or shows a message and gives nil.
 */
#include "shell/routine_calls.h"

#include "rt/expr/registry.h"
#include "rt/gui/message_box.h"

namespace shell {

bool chosenIsBuiltIn(std::string_view name, QWidget* owner) {
  if (rt::expr::routines().has(name)) return true;
  rt::gui::alert(owner, "Diese Funktion ist noch nicht eingebaut.");
  return false;
}

rt::Value callChosen(std::string_view name, std::vector<rt::Value>& arguments, QWidget* owner) {
  if (!chosenIsBuiltIn(name, owner)) return {};
  return rt::expr::routines().call(name, arguments);
}

// The named parameter is an lvalue here, so this calls the overload above and not itself.
rt::Value callChosen(std::string_view name, std::vector<rt::Value>&& arguments, QWidget* owner) {
  return callChosen(name, arguments, owner);
}

}  // namespace shell
