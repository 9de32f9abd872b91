#pragma once

#include <string>
#include <vector>

#include "rt/console/text_console.h"

namespace rt::console {

// One entry of a light-bar menu.
struct Prompt {
  int row = 0;
  int column = 0;
  std::string text;
};

// Shows the prompts in the standard colour and the highlighted one in the
// enhanced colour, starting on prompt `start` (from 1). The cursor keys move
// the highlight (round from the last prompt to the first and back when the
// menu wrap is on), Home and PgUp go to the first, End and PgDn to the last;
// Enter chooses the highlighted prompt, and a typed character chooses the
// first prompt that begins with it (after leading blanks), letters in either
// case, taking the Enter pressed right after it with it. Returns the number
// of the chosen prompt; 0 on Esc or without prompts.
int lightBar(Console& console, const std::vector<Prompt>& prompts, int start = 1);

}  // namespace rt::console
