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

// Rows of pixels, from `top` down to `bottom`.
struct Band {
  int top = 0;
  int bottom = 0;
};

// A page of `size` pixels with a head and a foot, as a letterhead printed
// over a whole sheet: the head lines (CP850) centred in `headBand`,
// the first one larger, with a rule under them; the foot lines
// centred in `footBand`, with a rule over them; each
// line as large as its width allows. Written in the format the name's
// extension says (.BMP, .JPG, .PNG), in grey. False when it cannot be written.
[[nodiscard]] bool writePagePicture(std::string_view path, const std::vector<std::string>& head, Band headBand,
                                    const std::vector<std::string>& foot, Band footBand, Size size);

}  // namespace rt::gui
