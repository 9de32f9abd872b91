/*
 * Turns a placement into a position and size for markPart, measuring percentages against the
 * parent, or the desktop when there is none.
 */
#include "rt/gui/panel_place.h"

#include <QWidget>

#include "rt/gui/part.h"

namespace rt::gui {

void placePanel(QWidget& panel, const PanelPlace& place) {
  if (place.inPixels) return markPart(panel, place.pos, place.size);
  QWidget* parent = panel.parentWidget();
  Size whole = parent != nullptr ? Size{parent->width(), parent->height()} : desktopSize();
  Size size{cut(whole.width * place.widthPercent / 100.0), cut(whole.height * place.heightPercent / 100.0)};
  // Measured from the lower edge: 225 of 500 docked at the top starts at 275.
  int y = place.edge == PanelPlace::Edge::Top ? whole.height - size.height : 0;
  markPart(panel, {0, y}, size);
}

}  // namespace rt::gui
