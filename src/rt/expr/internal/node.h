#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/db/expression.h"

namespace rt::expr {

// One step of a compiled expression. Nodes keep the place they were written at,
// so that a fault while evaluating names it.
class Node {
 public:
  explicit Node(std::size_t position) : position_(position) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // `source` is the text the node was compiled from, for error messages.
  virtual Value evaluate(std::string_view source) = 0;
  // Names, fields and macros can take a value (":=").
  virtual bool assignable() const { return false; }
  virtual void assign(std::string_view source, Value value);
  // Evaluates for a row of "+": a character text is appended to `text` (true),
  // any other value goes to `other` (false).
  virtual bool appendText(std::string_view source, std::string& text, Value& other);
  // Of the selected work area's record as it is: whether the value is text
  // fields joined and mapped byte by byte (appended to `fields`).
  virtual bool keyFields(std::vector<db::KeyField>&) { return false; }
  // Evaluates where a number is wanted: a number goes to `number` (true), any
  // other value to `other` (false).
  virtual bool numberValue(std::string_view source, Number& number, Value& other);
  // What a constant always gives, read once when compiling; nullptr otherwise.
  virtual const Value* constantValue() const { return nullptr; }

  std::size_t position() const { return position_; }

 protected:
  [[noreturn]] void fail(std::string_view source, Error::Kind kind, std::string_view message) const;

 private:
  std::size_t position_;
};

using NodePtr = std::unique_ptr<Node>;

// Whether what compiles now is held to the rules of stored texts: while a
// stored text is evaluated, and not inside a routine it calls.
class StoredScope {
 public:
  explicit StoredScope(bool stored);
  ~StoredScope();
  StoredScope(const StoredScope&) = delete;
  StoredScope& operator=(const StoredScope&) = delete;
  static bool active();

 private:
  bool previous_;
};

}  // namespace rt::expr
