#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"

namespace rt::expr {

// Reads what a registered routine was passed, by position. A missing or nil
// argument gives the fallback, so that a caller may leave trailing arguments
// out; one of another type is an Argument error naming the routine that runs.
class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<Value>& arguments) : arguments_(arguments) {}

  // Nil when it was not passed.
  const Value& at(std::size_t index) const;
  bool given(std::size_t index) const { return !at(index).isNil(); }

  // Character or memo.
  std::string text(std::size_t index, std::string_view fallback = {}) const;
  std::optional<std::string> optionalText(std::size_t index) const;
  double number(std::size_t index, double fallback = 0) const;
  // A number used as a count, row or width.
  std::optional<int> optionalCount(std::size_t index) const;
  int count(std::size_t index, int fallback) const { return optionalCount(index).value_or(fallback); }
  bool logical(std::size_t index, bool fallback = false) const;
  Array array(std::size_t index) const;

 private:
  // The argument when it is of the type, nullptr when not given.
  const Value* typed(std::size_t index, bool (Value::*is)() const) const;

  const std::vector<Value>& arguments_;
};

}  // namespace rt::expr
