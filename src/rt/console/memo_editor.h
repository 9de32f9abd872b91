#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/console/text_console.h"

namespace rt::console {

// Edits a memo text (lines ending in CR LF) in the window from (top, left) to
// (bottom, right) in the standard colour: lines wrap at blanks to the window's
// width and scroll up and down. Printable keys type (inserting or overwriting
// as the insert switch says), Enter breaks the line, Backspace and Del join
// lines at their ends; the cursor keys, Home, End, PgUp and PgDn move. Ctrl+W
// ends and returns the edited text; Esc ends and returns nothing, once the
// user has said "j" to dropping what was typed.
std::optional<std::string> editMemo(Console& console, std::string_view text, int top, int left, int bottom, int right);

}  // namespace rt::console
