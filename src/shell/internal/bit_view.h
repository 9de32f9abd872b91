#pragma once

#include <string_view>

#include "rt/gui/picture.h"

namespace shell {

// The picture view of the start dialog. A picture is scaled to its shape: a
// wide one takes the full width, a high or square one the full height, even
// when the other side then reaches past the canvas (cut off there); a picture
// smaller than the canvas is centred. Without autoScale it keeps its own size.
rt::gui::Picture::Box bitViewBox(QSizeF picture, QSizeF canvas, bool autoScale);
rt::gui::Picture::Placement bitViewPlacement(bool autoScale = true);

// Loads a file whose name contains ".BMP", ".GIF", ".JPG" or ".PNG" anywhere
// (".EMF" and ".MET" too, which this desktop cannot draw: the view is left
// empty). A missing file or another name keeps what the view showed.
bool loadBitView(rt::gui::Picture& view, std::string_view file);

}  // namespace shell
