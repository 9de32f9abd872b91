#include "rt/console/options.h"

namespace rt::console {

Options& options() {
  static Options switches;
  return switches;
}

}  // namespace rt::console
