/*
 * Finds built-ins by name and gives their bodies checked access to the arguments. The text, number
 * and date readers share one path: first the index is tested against the span, then the type of
 * the value, and either failure ends in the same Argument error.
 */
#include "rt/expr/internal/functions.h"

#include <algorithm>
#include <map>

#include "rt/core/error.h"
#include "rt/expr/conversions.h"

namespace rt::expr {

namespace {

// The index counts from 0 but the message from 1, so index 0 is reported as "Argument 1".
[[noreturn]] void wrongArgument(std::size_t index, std::string_view function) {
  throw Error(Error::Kind::Argument, std::string(function),
              "Argumentfehler: " + std::string(function) + ", Argument " + std::to_string(index + 1));
}

const Value& argument(Arguments arguments, std::size_t index, std::string_view function) {
  if (index >= arguments.size()) wrongArgument(index, function);
  return arguments[index];
}

}  // namespace

const Builtin* findBuiltin(std::string_view name) {
  // Built on the first call and then kept. Names and pointers refer to the groups' own storage,
  // which must therefore live as long as the table.
  static const std::map<std::string_view, const Builtin*> table = [] {
    std::map<std::string_view, const Builtin*> all;
    // emplace keeps the entry already there: a name found in two groups belongs to the earlier
    // one.
    for (auto group : {textFunctions(), numberFunctions(), dateFunctions(), tableFunctions(), valueFunctions()})
      for (const Builtin& builtin : group) all.emplace(builtin.name, &builtin);
    return all;
  }();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

const std::string& textArgument(Arguments arguments, std::size_t index, std::string_view function) {
  const Value& value = argument(arguments, index, function);
  if (!value.isText()) wrongArgument(index, function);
  return value.text();
}

const Number& numberArgument(Arguments arguments, std::size_t index, std::string_view function) {
  const Value& value = argument(arguments, index, function);
  if (!value.isNumber()) wrongArgument(index, function);
  return value.numberWithFormat();
}

Date dateArgument(Arguments arguments, std::size_t index, std::string_view function) {
  const Value& value = argument(arguments, index, function);
  if (!value.isDate()) wrongArgument(index, function);
  return value.date();
}

}  // namespace rt::expr
