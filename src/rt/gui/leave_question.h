#pragma once

#include <optional>
#include <string_view>

namespace rt::gui {

class EditPanel;

enum class Leaving { Keep, Discard };

// The question (Yes, No, Cancel) a dialog with an edit panel asks before it
// is left: Yes has the panel take what was typed into it, No drops that.
// Nothing after Cancel or a refusal: the dialog stays. Asked whether or not
// anything changed, so that a clerk who types the answer ahead never has it
// land in the window behind.
[[nodiscard]] std::optional<Leaving> askOnLeaving(EditPanel& edit, std::string_view question, std::string_view title);

}  // namespace rt::gui
