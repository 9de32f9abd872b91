#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/console/text_console.h"

namespace rt::console {

// A question box in the middle of the screen: the message, its lines divided by
// ";", above a row of buttons, all in the first pair of `colour` and the
// highlighted button in its second pair. Left and Right move between the
// buttons, Enter or a button's first letter chooses. Returns the number of the
// chosen button, 0 on Esc; the screen under the box and the colours in force
// come back as they were. While the terminal cannot take keys on its screen, it
// asks the question in a box of its own. The box tells what came on its own
// (a failure, a wait, a notice): the typing under way does not answer it.
int alert(Console& console, std::string_view message, const std::vector<std::string>& buttons, std::string_view colour);

// A Yes/No question under a title: the terminal's message box where it has
// one, else a question box on the screen with the title above the text and
// the buttons "Ja" and "Nein". True only for Yes. It comes on its own, as
// alert's box does.
bool confirm(Console& console, std::string_view title, std::string_view text, std::string_view colour);

}  // namespace rt::console
