#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/expr/internal/functions.h"
#include "rt/expr/internal/lexer.h"
#include "rt/expr/internal/node.h"
#include "rt/expr/registry.h"

namespace rt::expr {

// The kinds of node the parser builds.

NodePtr constant(std::size_t position, Value value);

// A bare name: the field of the selected work area, else the named value.
NodePtr name(std::size_t position, std::string name);
// alias->field and n->field.
NodePtr aliasedField(std::size_t position, std::string alias, std::string field);
// n->field with the area number written.
NodePtr numberedField(std::size_t position, int area, std::string field);
// M->name: the named value only.
NodePtr namedValue(std::size_t position, std::string name);
// FIELD->name: the field of the selected work area only.
NodePtr currentField(std::size_t position, std::string name);

// "-", "+" and ".NOT." in front of an operand.
NodePtr unary(std::size_t position, TokenKind op, NodePtr operand);
// + - * / % ** and the comparisons.
NodePtr binary(std::size_t position, TokenKind op, NodePtr left, NodePtr right);
// .AND. and .OR., which stop as soon as the result is known.
NodePtr logical(std::size_t position, TokenKind op, NodePtr left, NodePtr right);
// IIf(condition, then, else): only the chosen branch is evaluated.
NodePtr choice(std::size_t position, NodePtr condition, NodePtr then, NodePtr otherwise);
// (a, b, c): each in turn, the last one's value.
NodePtr sequence(std::size_t position, std::vector<NodePtr> items);
NodePtr assignment(std::size_t position, NodePtr target, NodePtr value);

NodePtr builtinCall(std::size_t position, const Builtin& builtin, std::vector<NodePtr> arguments);
// A call of a built-in with a format whose arguments after the number are all
// constant numbers; nullptr, the arguments untouched, for any other call.
NodePtr fixedFormat(std::size_t position, const Builtin& builtin, std::vector<NodePtr>& arguments);
NodePtr routineCall(std::size_t position, std::shared_ptr<const Routines::Entry> routine,
                    std::vector<NodePtr> arguments);

// &name and &(...): the text the operand gives, compiled and evaluated.
NodePtr macro(std::size_t position, NodePtr text);

}  // namespace rt::expr
