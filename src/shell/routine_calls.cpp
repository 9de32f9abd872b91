#include "shell/routine_calls.h"

#include "rt/expr/registry.h"

namespace shell {

rt::Value callIfRegistered(std::string_view name, std::vector<rt::Value>&& arguments) {
  if (!rt::expr::routines().has(name)) return {};
  return rt::expr::routines().call(name, arguments);
}

}  // namespace shell
