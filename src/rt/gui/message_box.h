#pragma once

#include <optional>
#include <string_view>

#include "rt/console/answer_hold.h"

class QWidget;

namespace rt::gui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class Icon { None, Information, Question, Warning, Critical };

using console::Coming;

// A modal question box over the owner's window (the desktop without one). Its
// default button is the one given, else the first; Enter presses it. Esc and
// the close button answer Cancel where there is one and OK in an OK box; a
// Yes/No question waits for one of its two answers. A question that comes on
// its own (a clash, a failure, a wait), and every OK box, which tells what
// the clerk did not ask for, takes no key of the typing under way when it came.
Answer messageBox(QWidget* owner, std::string_view text, std::string_view title, Buttons buttons,
                  Icon icon = Icon::None, std::optional<Answer> defaultButton = std::nullopt,
                  Coming coming = Coming::Asked);

// The last warning before a step that cannot be undone, asked as messageBox
// asks: it is read before it is confirmed, so a key that would confirm it,
// pressed less than a second after it came, answers nothing and the box
// stays; Esc and the button that calls the step off act at once.
Answer lastWarning(QWidget* owner, std::string_view text, std::string_view title, Buttons buttons,
                   Icon icon = Icon::Warning);

// An OK box with the information icon.
void alert(QWidget* owner, std::string_view text, std::string_view title = {});

}  // namespace rt::gui
