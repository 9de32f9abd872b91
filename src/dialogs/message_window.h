#pragma once

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace dialogs {

// ModalFen: the modal message window, lines split at ";", with an OK button.
// Without a text it says that the current record of the selected table is
// locked, under "A C H T U N G !". The answer is "ESC" after Esc, "!" after
// Enter or F10, and otherwise what was left of the text unshown (normally
// empty); callers take "ESC" as no.
std::string ModalFen(std::optional<std::string_view> text = std::nullopt,
                     std::optional<std::string_view> title = std::nullopt, QWidget* owner = nullptr, int width = 300,
                     int height = 300);

}  // namespace dialogs
