/*
 * Every typed getter asks typed() for the argument, and typed() asks at(), so an argument left out
 * and one passed as nil become the same null pointer, which the getter turns into its fallback or
 * an empty result.
 */
#include "rt/expr/argument_reader.h"

#include "rt/core/error.h"
#include "rt/expr/conversions.h"

namespace rt::expr {

const Value& ArgumentReader::at(std::size_t index) const {
  // The shared nil is static so that a reference to it stays valid after the call.
  static const Value none;
  return index < arguments_.size() ? arguments_[index] : none;
}

// Worded as the built-ins word theirs.
const Value* ArgumentReader::typed(std::size_t index, bool (Value::*is)() const) const {
  const Value& value = at(index);
  if (value.isNil()) return nullptr;
  if (!(value.*is)()) {
    // The name comes from the running call chain, with "Routine" when that is empty. Positions
    // count from 0 here and from 1 in the message.
    const std::vector<std::string> chain = callChain(1);
    const std::string routine = chain.empty() ? std::string("Routine") : chain.front();
    throw Error(Error::Kind::Argument, routine,
                "Argumentfehler: " + routine + ", Argument " + std::to_string(index + 1));
  }
  return &value;
}

std::string ArgumentReader::text(std::size_t index, std::string_view fallback) const {
  // An empty text that was passed is kept; the fallback is just for an absent one.
  return optionalText(index).value_or(std::string(fallback));
}

std::optional<std::string> ArgumentReader::optionalText(std::size_t index) const {
  const Value* value = typed(index, &Value::isText);
  if (!value) return std::nullopt;
  return value->text();
}

double ArgumentReader::number(std::size_t index, double fallback) const {
  const Value* value = typed(index, &Value::isNumber);
  return value ? value->num() : fallback;
}

std::optional<int> ArgumentReader::optionalCount(std::size_t index) const {
  const Value* value = typed(index, &Value::isNumber);
  if (!value) return std::nullopt;
  // Fractions are cut toward zero, so 3.9 counts as 3.
  return toInt(value->num());
}

bool ArgumentReader::logical(std::size_t index, bool fallback) const {
  const Value* value = typed(index, &Value::isLogical);
  return value ? value->logical() : fallback;
}

Array ArgumentReader::array(std::size_t index) const {
  const Value* value = typed(index, &Value::isArray);
  return value ? value->elements() : Array();
}

}  // namespace rt::expr
