#include "rt/console/options.h"

#include <utility>

namespace rt::console {

Options& options() {
  static Options switches;
  return switches;
}

FullFieldsMoveOn::FullFieldsMoveOn() : confirm_(std::exchange(options().confirm, false)) {}

FullFieldsMoveOn::~FullFieldsMoveOn() { options().confirm = confirm_; }

}  // namespace rt::console
