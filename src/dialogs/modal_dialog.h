#pragma once

#include <string>
#include <string_view>

#include "rt/core/value.h"

class QWidget;

namespace dialogs {

// Modaldialog: the modal input box over `owner`, in one of three modes.
// - A window narrower than 450 x the scale with no prompt lines (`lines` nil):
//   the pick list of the latest cases above an entry field.
// - Narrow with lines (an array: one static text per element; anything else:
//   none): the prompt lines above the entry field.
// - Wider: the text file named by `text` in an editor; Alt+W or Ctrl+W saves
//   it, Alt+D prints it, Tab goes on to OK. Lines that hold text stand over
//   it under the title, the question. `font` is the editor's ("10.Times New
//   Roman" when empty).
// The answer, trailing blanks removed: the entry text (leading blanks kept
// only after F10; empty after Esc in the field; the initial text after Esc
// elsewhere or the close button), a picked case number, or the editor's text.
std::string Modaldialog(std::string_view text, std::string_view title, QWidget* owner, int width, int height,
                        const rt::Value& lines = {}, std::string_view font = {});

// F1: a form's help text in the input box; the keyboard then goes back to the form's field that had it.
void F1(std::string_view file, std::string_view title, QWidget* owner, int width, int height);

}  // namespace dialogs
