#pragma once

#include <QRect>

class QWidget;

namespace rt::gui {

// The system lays its windows out in pixels with the origin at the lower left
// and y growing upwards; a position is a part's lower-left corner in its parent
// (on the desktop for a window).
struct Pos {
  int x = 0;
  int y = 0;
  bool operator==(const Pos&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Toward zero, as every layout cuts its products.
int cut(double value);

// The desktop is the primary screen unless a size was set: tests set one, so
// that layouts come out the same on every machine.
Size desktopSize();
void setDesktopSize(Size size);
void clearDesktopSize();

// The factors of a layout drawn for 800 x 600, from the desktop's current size;
// each dialog names its own.
struct Scale {
  double h = 1;
  double v = 1;

  // Width / 800 and height / 600 (the registers).
  static Scale widthAndHeight();
  // Width / 800 both ways (input boxes, forms, the questionnaire).
  static Scale widthOnly();
  // Width / 800 and height / 800 (the printer fonts dialog).
  static Scale widthAndHeightBy800();

  int x(double value) const { return cut(value * h); }
  int y(double value) const { return cut(value * v); }
};

// Qt's rectangle (top-left origin) of a part at `pos` with `size` in a parent
// `parentHeight` high, and back.
QRect qtRect(Pos pos, Size size, int parentHeight);
Pos systemPos(const QRect& rect, int parentHeight);

// What a window needs above its drawing area for its title bar, so that the
// bar stays in reach of the mouse.
inline constexpr int kTitleBarRoom = 32;
// A window's rectangle (Qt's, on the desktop) partly off the desktop, moved as
// little as it takes to stand wholly on it with its title bar; one too big
// for it keeps its top left corner in reach. One on the desktop stays.
QRect onDesktop(const QRect& window, Size desktop);

// Places a part in its parent, or a window on the desktop. The parent must have
// its final size, since the lower-left origin depends on it.
void place(QWidget& widget, Pos pos, Size size);
Pos position(const QWidget& widget);
// A part's lower-left corner measured from the desktop's: its position in its
// parent and the position of every parent up to the window added to it.
Pos desktopPosition(const QWidget& widget);

}  // namespace rt::gui
