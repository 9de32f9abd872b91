#pragma once

#include <QGroupBox>
#include <string_view>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A frame with an optional caption; the parts inside it are placed from its
// own lower-left corner.
class GroupBox : public QGroupBox {
  Q_OBJECT

 public:
  GroupBox(QWidget* parent, Pos pos, Size size, std::string_view caption = {});
};

}  // namespace rt::gui
