#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/gui/geometry.h"

namespace rt::gui {

// Writes a BMP picture of `size` pixels into the file at the drive path: the
// lines (CP850) centred one under the other in dark grey on white, the first
// one larger, each as large as its width allows. Makes an offscreen
// application for the fonts when the caller runs without one (a set-up tool
// at a terminal). False when the file cannot be written.
[[nodiscard]] bool writeTextPicture(std::string_view path, const std::vector<std::string>& lines, Size size);

}  // namespace rt::gui
