// Any text given to the compiler ends in a compiled expression or an Error,
// and evaluating what compiled ends in a value or an Error: never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/expr/expression.h"
#include "rt/expr/macros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::Memvars::PrivateScope scope(rt::memvars());
  scope.declare("cText", "abc");
  scope.declare("nZahl", 12.5);
  scope.declare("cMakro", "nZahl * 2 + len(cText)");
  try {
    rt::expr::expandMacros(text);
    auto compiled = rt::expr::compile(text);
    compiled->evaluate();
    compiled->evaluate();
  } catch (const rt::Error&) {
  }
  return 0;
}
