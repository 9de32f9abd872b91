// Any text given to the compiler ends in a compiled expression or an Error,
// and evaluating what compiled ends in a value or an Error: never a crash; as
// a stored text it never changes a named value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/expr/expression.h"
#include "rt/expr/macros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  rt::Memvars::PrivateScope scope(rt::memvars());
  scope.declare("cText", "abc");
  scope.declare("nZahl", 12.5);
  scope.declare("cMakro", "nZahl * 2 + len(cText)");
  try {
    rt::expr::expandMacros(source);
    auto compiled = rt::expr::compile(source);
    compiled->evaluate();
    compiled->evaluate();
  } catch (const rt::Error&) {
  }
  // As a stored text it changes nothing: the named values stay as they are.
  rt::memvars().set("cText", "abc");
  rt::memvars().set("nZahl", 12.5);
  rt::memvars().set("cMakro", "nZahl * 2 + len(cText)");
  try {
    rt::expr::compileStored(source)->evaluate();
  } catch (const rt::Error&) {
  }
  const rt::Value& text = rt::memvars().get("cText");
  const rt::Value& number = rt::memvars().get("nZahl");
  if (!text.isText() || text.text() != "abc" || !number.isNumber() || number.num() != 12.5) __builtin_trap();
  return 0;
}
