#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>

#include "rt/console/screen.h"

class QPainter;

namespace rt::gui {

// The colour a text-screen colour number shows as (0 black ... 7 grey,
// 8 to 15 their bright halves).
QColor consoleColour(int number);

// A face as high as the cell allows, whatever its size in points, so that a
// line of text fills its row.
QFont sizedToCell(QFont face, QSizeF cell);

// Draws the 80 x 25 cells from the painter's origin, each `cell` in size: the
// background, the character centred in its cell (narrowed to fit where it is
// wider), line and block characters drawn so that they join their neighbours,
// and the cursor in its shape.
void paintScreen(QPainter& painter, const console::Screen& screen, QSizeF cell, const QFont& font);

}  // namespace rt::gui
