#pragma once

#include <string>
#include <string_view>

#include "rt/gui/geometry.h"
#include "rt/gui/presentation.h"

class QWidget;

namespace rt::gui {

// The modal message window: the text's pieces between ";" as centred lines
// from the upper part down, 30 pixels apart, and an OK button at the foot,
// centred over the owner's size. Lines end at the first empty piece (";" at
// the start, two in a row, the end of the text).
//
// The answer: "ESC" after Esc, "!" after Enter or F10; after OK (click, Space)
// or the close button, what the lines left of the text (empty when all of it
// was shown); trailing blanks removed.
std::string messageWindow(std::string_view text, std::string_view title, QWidget* owner, Size size = {300, 300},
                          const PresParams& presentation = {});

}  // namespace rt::gui
