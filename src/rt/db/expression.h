#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"

namespace rt::db {

// One text field of the selected table in a key made of such fields alone,
// its bytes each mapped through `image` (Upper, Lower or none).
struct KeyField {
  int position;
  std::array<unsigned char, 256> image;
};

// A compiled expression the tables evaluate themselves: index keys on every
// update and filter conditions on every read. The tables evaluate it with the
// work area of the table selected, so that bare field names are its fields.
class Expression {
 public:
  virtual ~Expression() = default;
  virtual Value evaluate() = 0;
  // A character value is appended to `text` (true), any other value goes to
  // `other` (false): an index build makes no value of its own for each key.
  [[nodiscard]] virtual bool appendText(std::string& text, Value& other);
  // Whether the value is the selected table's text fields joined, each mapped
  // byte by byte (they go to `fields`, in order): an index build then reads
  // the keys straight from the records.
  [[nodiscard]] virtual bool keyFields(std::vector<KeyField>& fields);
};

// The expression evaluator compiles texts for the tables; it installs itself
// here at start-up, since it reads fields through the tables.
using ExpressionCompiler = std::function<std::unique_ptr<Expression>(std::string_view text)>;
void setExpressionCompiler(ExpressionCompiler compiler);
// A Syntax or Unknown error when the text does not compile; an Internal error
// when no compiler is installed.
std::unique_ptr<Expression> compileExpression(std::string_view text);

}  // namespace rt::db
