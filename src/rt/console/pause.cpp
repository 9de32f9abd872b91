#include "rt/console/pause.h"

namespace rt::console {

void pause(Console& console, std::string_view prompt, Coming coming) { waitForKey(console, prompt, coming); }

int waitForKey(Console& console, std::string_view prompt, Coming coming) {
  const int row = console.screen().cursorRow() + 1;
  if (row > kLastRow) console.clear(kLastRow, 0, kLastRow, kLastColumn);
  // A leading blank leaves column 0 to a frame's border; the other blanks
  // still clear what an earlier text left on the row.
  const int first = prompt.starts_with(' ') ? 1 : 0;
  console.write(row > kLastRow ? kLastRow : row, first, prompt.substr(first));
  if (coming == Coming::OnItsOwn) console.showOnItsOwn();
  const int key = console.readKey();
  // Held down, the key goes on past one pause only.
  console.keyboard().movedOn();
  return key;
}

}  // namespace rt::console
