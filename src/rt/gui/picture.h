#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A picture drawn into a part from a BMP, GIF, JPG or PNG file, stretched into
// its box; the rest of the part is white.
class Picture : public QWidget {
  Q_OBJECT

 public:
  // A box in the part's lower-left coordinates; it may reach past the part's edges.
  struct Box {
    double left = 0;
    double lower = 0;
    double right = 0;
    double upper = 0;
    bool operator==(const Box&) const = default;
  };
  // Where a picture of that size goes in a part of that size.
  using Placement = std::function<Box(QSizeF picture, QSizeF part)>;

  Picture(QWidget* parent, Pos pos, Size size);

  // A drive path or a host path. A file that does not exist leaves the picture
  // as it was and gives false; a file the desktop cannot read as a picture
  // (metafiles among them) leaves the part empty and gives false.
  bool load(std::string_view path);
  bool isLoaded() const { return !image_.isNull(); }
  const std::string& file() const { return file_; }
  QSize pictureSize() const { return image_.size(); }

  // Without one the picture fills the whole part.
  void setPlacement(Placement placement);
  Box box() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  std::string file_;
  Placement placement_;
};

}  // namespace rt::gui
