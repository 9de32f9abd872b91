/*
 * Keeps the one compiler that turns expression texts into Expression objects for the whole
 * process, and gives Expression defaults that need no more than evaluate().
 */
#include "rt/db/expression.h"

#include <string>

#include "rt/core/error.h"

namespace rt::db {

namespace {

// Built on first use, so that a compiler can be installed even while other static objects are
// still being set up.
ExpressionCompiler& installed() {
  static ExpressionCompiler compiler;
  return compiler;
}

}  // namespace

bool Expression::appendText(std::string& text, Value& other) {
  other = evaluate();
  if (other.type() != Type::Character) return false;
  text += other.text();
  return true;
}

bool Expression::keyFields(std::vector<KeyField>&) { return false; }

void setExpressionCompiler(ExpressionCompiler compiler) { installed() = std::move(compiler); }

std::unique_ptr<Expression> compileExpression(std::string_view text) {
  if (!installed())
    throw Error(Error::Kind::Internal, "COMPILE", "kein Ausdrucks-Compiler installiert: " + std::string(text));
  return installed()(text);
}

}  // namespace rt::db
