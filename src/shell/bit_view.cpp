/*
 * Places a picture on a canvas inside a narrow margin and loads it from a file. bitViewPlacement
 * wraps bitViewBox as a callback that works out the box from the sizes handed to it at each call.
 */
#include "shell/internal/bit_view.h"

#include <string>

#include "rt/core/collation.h"

namespace shell {

rt::gui::Picture::Box bitViewBox(QSizeF picture, QSizeF canvas, bool autoScale) {
  const double w = canvas.width();
  const double h = canvas.height();
  rt::gui::Picture::Box box{1, 1, w - 2, h - 2};
  // A picture without height would make the aspect a division by zero.
  if (picture.isEmpty()) return box;
  if (autoScale) {
    // On a 402 by 302 canvas a 200 by 100 picture gets right 400 and upper 400 / 2 = 200; centring
    // then moves lower to 51 and upper to 250.
    const double aspect = picture.width() / picture.height();
    if (aspect > 1)
      box.upper = box.right / aspect;
    else
      box.right = box.upper * aspect;
  } else {
    box.right = picture.width();
    box.upper = picture.height();
  }
  if (box.right < w - 2) {
    const double shift = (w - 2 - box.right) / 2;
    box.left += shift;
    box.right += shift;
  }
  if (box.upper < h - 2) {
    const double shift = (h - 2 - box.upper) / 2;
    box.lower += shift;
    box.upper += shift;
  }
  return box;
}

rt::gui::Picture::Placement bitViewPlacement(bool autoScale) {
  return [autoScale](QSizeF picture, QSizeF canvas) { return bitViewBox(picture, canvas, autoScale); };
}

bool loadBitView(rt::gui::Picture& view, std::string_view file) {
  const std::string name = rt::upper(file);
  // The extension may stand anywhere in the upper-cased name; without one of these, view is not
  // touched.
  for (std::string_view extension : {".BMP", ".GIF", ".JPG", ".PNG", ".EMF", ".MET"})
    if (name.find(extension) != std::string::npos) return view.load(file);
  return false;
}

}  // namespace shell
