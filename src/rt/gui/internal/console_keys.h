#pragma once

namespace rt::gui {

// The text console's key code (rt/console/keys.h) of a dialog key code
// (keys.h), as the console window receives its keys; 0 for a key the console
// has no code for. Shift with a cursor or page key counts as the key alone.
int consoleKey(int dialogCode);

}  // namespace rt::gui
