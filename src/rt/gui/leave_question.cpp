/*
 * Turns the clerk's answer into what becomes of the edit: only a Yes whose takeEdit() succeeds
 * gives Keep, and cancel() runs only on No.
 */
#include "rt/gui/leave_question.h"

#include "rt/gui/edit_panel.h"
#include "rt/gui/message_box.h"

namespace rt::gui {

std::optional<Leaving> askOnLeaving(EditPanel& edit, std::string_view question, std::string_view title) {
  switch (messageBox(edit.window(), question, title, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes:
      if (!edit.takeEdit()) return std::nullopt;
      return Leaving::Keep;
    case Answer::No: edit.cancel(); return Leaving::Discard;
    default: return std::nullopt;
  }
}

}  // namespace rt::gui
