/*
 * Converts between lower-left layout coordinates and Qt's top-left rectangles by flipping y
 * against the parent's height. A size set by hand sits in one process-wide slot and wins over the
 * primary screen; scale factors and the placing of windows read it through desktopSize(), so it
 * has to be set before they are computed. place() and position() take the same reference height,
 * so one undoes the other only while that height stays the same.
 */
#include "rt/gui/geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace rt::gui {

namespace {

std::optional<Size>& setSize() {
  static std::optional<Size> size;
  return size;
}

// A widget that is a window counts from the desktop even when it has a parent, such as an owned
// dialog.
int parentHeight(const QWidget& widget) {
  if (widget.isWindow() || widget.parentWidget() == nullptr) return desktopSize().height;
  return widget.parentWidget()->height();
}

}  // namespace

int cut(double value) { return static_cast<int>(value); }

Size desktopSize() {
  if (setSize()) return *setSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {800, 600};
  return {screen->size().width(), screen->size().height()};
}

void setDesktopSize(Size size) { setSize() = size; }

void clearDesktopSize() { setSize().reset(); }

Scale Scale::widthAndHeight() {
  Size desktop = desktopSize();
  return {desktop.width / 800.0, desktop.height / 600.0};
}

Scale Scale::widthOnly() {
  double factor = desktopSize().width / 800.0;
  return {factor, factor};
}

Scale Scale::widthAndHeightBy800() {
  Size desktop = desktopSize();
  return {desktop.width / 800.0, desktop.height / 800.0};
}

QRect qtRect(Pos pos, Size size, int parentHeight) {
  return {pos.x, parentHeight - pos.y - size.height, size.width, size.height};
}

// Uses y plus height because QRect::bottom() lies one pixel short of that sum.
Pos systemPos(const QRect& rect, int parentHeight) { return {rect.x(), parentHeight - rect.y() - rect.height()}; }

QRect onDesktop(const QRect& window, Size desktop) {
  // A layout made to fill the desktop is the system's own and stays.
  if (QRect(0, 0, desktop.width, desktop.height).contains(window)) return window;
  QRect placed = window;
  placed.moveLeft(std::max(0, std::min(window.left(), desktop.width - window.width())));
  // The outer max wins when both limits clash: 900 high on 768 gives min(300, -132), then 32.
  placed.moveTop(std::max(kTitleBarRoom, std::min(window.top(), desktop.height - window.height())));
  return placed;
}

void place(QWidget& widget, Pos pos, Size size) { widget.setGeometry(qtRect(pos, size, parentHeight(widget))); }

Pos position(const QWidget& widget) { return systemPos(widget.geometry(), parentHeight(widget)); }

Pos desktopPosition(const QWidget& widget) {
  Pos sum = position(widget);
  // A window stands on the desktop, whichever window owns it.
  for (const QWidget* part = &widget; !part->isWindow() && part->parentWidget() != nullptr;) {
    part = part->parentWidget();
    const Pos own = position(*part);
    sum.x += own.x;
    sum.y += own.y;
  }
  return sum;
}

}  // namespace rt::gui
