#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The width of a message window that names a record, the station holding it
// and what it does there.
inline constexpr int kNamingWidth = 400;
// Pieces of such a window's text, each cut at its words into lines that fit
// the window, joined by ";".
std::string namingText(const std::vector<std::string>& pieces);

}  // namespace dialogs
