/*
 * Gives expression nodes their default behaviour: assignment is refused, text and number reads go
 * through evaluate(), and faults carry the node's position.
 */
#include "rt/expr/internal/node.h"

#include "rt/expr/internal/failure.h"

namespace rt::expr {

void Node::assign(std::string_view source, Value) {
  fail(source, Error::Kind::Syntax, "Hier kann nichts zugewiesen werden");
}

// On false `text` is untouched and `other` holds the value already evaluated, so callers need not
// evaluate again.
bool Node::appendText(std::string_view source, std::string& text, Value& other) {
  other = evaluate(source);
  if (other.type() != Type::Character) return false;
  text += other.text();
  return true;
}

bool Node::numberValue(std::string_view source, Number& number, Value& other) {
  other = evaluate(source);
  if (!other.isNumber()) return false;
  number = other.numberWithFormat();
  return true;
}

void Node::fail(std::string_view source, Error::Kind kind, std::string_view message) const {
  rt::expr::fail(kind, source, position_, message);
}

}  // namespace rt::expr
