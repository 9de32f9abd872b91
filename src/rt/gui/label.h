#pragma once

#include <QLabel>
#include <string>
#include <string_view>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A static text. A "~" in the caption underlines the next letter; the letter
// is no shortcut of its own, since the dialog's key table decides what Alt
// with it does.
class Label : public QLabel {
  Q_OBJECT

 public:
  Label(QWidget* parent, Pos pos, Size size, std::string_view caption,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

  void setCaption(std::string_view caption);
  const std::string& caption() const { return caption_; }

 private:
  std::string caption_;
};

}  // namespace rt::gui
