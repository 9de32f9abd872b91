#pragma once

#include "rt/gui/geometry.h"

class QWidget;

namespace rt::gui {

// Where a browse or edit panel sits in its parent: docked at the upper or
// lower edge with a size in per cent of the parent, or at a position and size
// in pixels (lower-left origin, as every part).
struct PanelPlace {
  enum class Edge { Top, Bottom };

  Edge edge = Edge::Top;
  int widthPercent = 100;
  int heightPercent = 100;
  bool inPixels = false;
  Pos pos;
  Size size;

  static PanelPlace docked(Edge edge, int widthPercent, int heightPercent) {
    return {edge, widthPercent, heightPercent, false, {}, {}};
  }
  static PanelPlace at(Pos pos, Size size) { return {Edge::Top, 100, 100, true, pos, size}; }
};

// Places the panel as a part of its parent, which has its final size.
void placePanel(QWidget& panel, const PanelPlace& place);

}  // namespace rt::gui
