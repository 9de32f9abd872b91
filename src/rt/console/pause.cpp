#include "rt/console/pause.h"

namespace rt::console {

void pause(Console& console, std::string_view prompt) { waitForKey(console, prompt); }

int waitForKey(Console& console, std::string_view prompt) {
  const int row = console.screen().cursorRow() + 1;
  if (row > kLastRow) console.clear(kLastRow, 0, kLastRow, kLastColumn);
  console.write(row > kLastRow ? kLastRow : row, 0, prompt);
  return console.readKey();
}

}  // namespace rt::console
