#include "rt/console/pause.h"

namespace rt::console {

void pause(Console& console, std::string_view prompt) {
  console.write(console.screen().cursorRow() + 1, 0, prompt);
  console.readKey();
}

}  // namespace rt::console
