#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/expr/conversions.h"

namespace rt::expr {

// The built-in functions of the expression language. They are bound when an
// expression is compiled, so a call costs no lookup by name.
using Arguments = std::span<Value>;
using BuiltinCall = Value (*)(Arguments arguments);
// For a built-in whose value is always a character text: appends it instead,
// so that a row of "+" makes no text of its own for it.
using BuiltinAppend = void (*)(Arguments arguments, std::string& text);
// For a built-in that writes a number by a width and decimals (Str, StrZero):
// when those are written as numbers they are read once, at compiling.
using BuiltinFormat = void (*)(std::string& text, const Number& number, std::optional<int> width,
                               std::optional<int> decimals);

// For a built-in that maps each character of its one text (Upper, Lower): the
// argument's text is mapped where it was appended, an index build's key
// without a text of its own. The table gives each byte's image.
using CharTable = std::array<unsigned char, 256>;
using BuiltinMap = const CharTable& (*)();

struct Builtin {
  std::string_view name;  // upper case
  int minArguments;
  int maxArguments;
  BuiltinCall call;
  BuiltinAppend appendText = nullptr;
  BuiltinFormat format = nullptr;
  BuiltinMap mapChar = nullptr;
};

// The built-in of that name (upper case); nullptr when there is none.
const Builtin* findBuiltin(std::string_view name);

// The groups of built-ins, each in its own file.
std::span<const Builtin> textFunctions();
std::span<const Builtin> numberFunctions();
std::span<const Builtin> dateFunctions();
std::span<const Builtin> tableFunctions();
std::span<const Builtin> valueFunctions();

// Reading arguments inside a built-in: a missing argument or one of another
// type is an Argument error naming the function.
const std::string& textArgument(Arguments arguments, std::size_t index, std::string_view function);
const Number& numberArgument(Arguments arguments, std::size_t index, std::string_view function);
Date dateArgument(Arguments arguments, std::size_t index, std::string_view function);
// Absent or nil gives nothing. Inline: Str calls it twice for every key.
inline std::optional<int> optionalCount(Arguments arguments, std::size_t index, std::string_view function) {
  if (index >= arguments.size() || arguments[index].isNil()) return std::nullopt;
  return toInt(numberArgument(arguments, index, function).value);
}

}  // namespace rt::expr
