#pragma once

#include <string_view>

#include "rt/console/text_console.h"

namespace rt::console {

// The wait prompt where a routine gives none.
inline constexpr std::string_view kPressAnyKey = "Weiter mit einer beliebigen Taste ...";

// Writes the prompt from column 0 of the row below the cursor, on the last
// row (blanked first) when the cursor is there, a leading blank leaving
// column 0 as it stands, and waits for any key, which is discarded. A pause
// that comes on its own takes no key of the typing under way.
void pause(Console& console, std::string_view prompt = kPressAnyKey, Coming coming = Coming::Asked);
// The same, answering the key.
int waitForKey(Console& console, std::string_view prompt, Coming coming = Coming::Asked);

}  // namespace rt::console
