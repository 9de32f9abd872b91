/*
 * Hands a frame's position and size to markPart and doubles ampersands so Qt shows them literally.
 */
#include "rt/gui/group_box.h"

#include "rt/gui/part.h"
#include "rt/gui/text.h"

namespace rt::gui {

GroupBox::GroupBox(QWidget* parent, Pos pos, Size size, std::string_view caption) : QGroupBox(parent) {
  markPart(*this, pos, size);
  setTitle(toQt(caption).replace(u'&', QStringLiteral("&&")));
}

}  // namespace rt::gui
