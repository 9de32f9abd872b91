/*
 * Keeps the switches in a function-local static, built at the first call, so that every caller
 * changes the same object.
 */
#include "rt/console/options.h"

#include <utility>

namespace rt::console {

Options& options() {
  static Options switches;
  return switches;
}

OptionScope::OptionScope(bool Options::*option, bool value)
    : option_(option), before_(std::exchange(options().*option, value)) {}

OptionScope::~OptionScope() { options().*option_ = before_; }

}  // namespace rt::console
