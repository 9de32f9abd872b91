#pragma once

#include <optional>
#include <string_view>

#include "rt/gui/fonts.h"

class QWidget;

namespace rt::gui {

// The desktop's font dialog, opened on a family and a size; the chosen font
// with its Windows family name (so that stored names stay as other sites
// write them), or nothing when the user cancels.
std::optional<FontName> chooseFont(QWidget* owner, std::string_view family, int pointSize);

}  // namespace rt::gui
