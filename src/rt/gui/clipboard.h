#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::gui {

// The desktop's clipboard as text; nothing when it holds no text.
std::optional<std::string> clipboardText();
void setClipboardText(std::string_view cp850);

}  // namespace rt::gui
