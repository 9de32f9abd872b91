#pragma once

#include "rt/gui/geometry.h"

class QWidget;

namespace rt::gui {

// Every part of a dialog carries a mark, so that an event reaching an inner
// widget (a list's viewport) is reported for the part it belongs to.
void markPart(QWidget& widget, Pos pos, Size size);
bool isPart(const QWidget& widget);
// The part a widget belongs to: itself or its nearest marked ancestor inside
// its window; nullptr when there is none.
QWidget* partOf(QWidget* widget);

// The name id a program gives a part to find it again in its window.
void setNameId(QWidget& part, int id);
// 0 when none was given.
int nameId(const QWidget& part);
QWidget* findByNameId(const QWidget& window, int id);

}  // namespace rt::gui
