/*
 * Hands the tables a function that turns a text into an expression through compileStored.
 */
#include "rt/expr/install.h"

#include "rt/db/expression.h"
#include "rt/expr/expression.h"

namespace rt::expr {

void install() {
  db::setExpressionCompiler(
      [](std::string_view text) -> std::unique_ptr<db::Expression> { return compileStored(text); });
}

}  // namespace rt::expr
