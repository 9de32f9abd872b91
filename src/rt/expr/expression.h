#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/expression.h"

namespace rt::expr {

class Node;

// An expression text compiled once and evaluated as often as needed: index
// keys for every record, filters for every read, form fields, placeholders,
// button actions. It names fields (bare in the selected work area, alias->field,
// n->field), named values, literals, operators, built-in functions and
// registered routines; nothing else is reachable from it.
class Compiled final : public db::Expression {
 public:
  Compiled(std::string text, std::unique_ptr<Node> root, bool stored);
  ~Compiled() override;

  // A fault is an Error with the text and the position where it arose; a
  // registered routine's own faults travel on unchanged.
  Value evaluate() override;
  [[nodiscard]] bool appendText(std::string& text, Value& other) override;
  [[nodiscard]] bool keyFields(std::vector<db::KeyField>& fields) override;
  // For a text that names a field, a named value or a macro: gives it the value.
  bool assignable() const;
  void assign(Value value);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::unique_ptr<Node> root_;
  bool stored_;
};

// A Syntax error for a text that is no expression, an Unknown error for a call
// of something that is neither a built-in nor a registered routine.
std::unique_ptr<Compiled> compile(std::string_view text);
// A text read from a file or a table (an index key, a filter, a form table's
// field, a letter's placeholder) is data, not a program: an assignment is a
// Syntax error, a call of a routine not registered for stored texts an Unknown
// error. What such a text compiles while it runs (a macro, TYPE) is held to
// the same; the routines it calls run as the program.
std::unique_ptr<Compiled> compileStored(std::string_view text);

// Compiles and evaluates once.
Value evaluate(std::string_view text);
Value evaluateStored(std::string_view text);

}  // namespace rt::expr
