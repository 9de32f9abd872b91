#include "rt/console/pause.h"

#include <algorithm>

namespace rt::console {

void pause(Console& console, std::string_view prompt) { waitForKey(console, prompt); }

int waitForKey(Console& console, std::string_view prompt) {
  const int row = console.screen().cursorRow() + 1;
  if (row > kLastRow) console.clear(kLastRow, 0, kLastRow, kLastColumn);
  // Leading blanks only place the text: they leave what stands there, a frame's border.
  const std::size_t first = std::min(prompt.find_first_not_of(' '), prompt.size());
  console.write(row > kLastRow ? kLastRow : row, static_cast<int>(first), prompt.substr(first));
  return console.readKey();
}

}  // namespace rt::console
