#include "rt/console/pause.h"

#include <algorithm>

namespace rt::console {

void pause(Console& console, std::string_view prompt) {
  console.write(std::min(console.screen().cursorRow() + 1, kLastRow), 0, prompt);
  console.readKey();
}

}  // namespace rt::console
