/*
 * Shows an image file in a widget: load fills image_, and each paint stretches it into the
 * rectangle box() gives, over a white ground.
 */
#include "rt/gui/picture.h"

#include <QImageReader>
#include <QPainter>
#include <filesystem>

#include "rt/gui/part.h"
#include "rt/os/paths.h"

namespace rt::gui {

Picture::Picture(QWidget* parent, Pos pos, Size size) : QWidget(parent) { markPart(*this, pos, size); }

bool Picture::load(std::string_view path) {
  std::filesystem::path host = os::hostPath(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(host, error)) return false;
  image_ = QImage();
  file_.clear();
  QImageReader reader(QString::fromStdString(host.string()));
  // The content decides the format, so a picture under a wrong extension still loads.
  reader.setDecideFormatFromContent(true);
  if (!reader.read(&image_)) {
    update();
    return false;
  }
  file_ = path;
  update();
  return true;
}

void Picture::setPlacement(Placement placement) {
  placement_ = std::move(placement);
  update();
}

Picture::Box Picture::box() const {
  QSizeF part(width(), height());
  if (placement_) return placement_(QSizeF(image_.size()), part);
  return {0, 0, part.width(), part.height()};
}

void Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (image_.isNull()) return;
  Box target = box();
  // Qt counts y from the top, so the box is flipped: in a part 100 high, lower 10 and upper 70
  // give a top of 30 and a height of 60.
  painter.drawImage(
      QRectF(target.left, height() - target.upper, target.right - target.left, target.upper - target.lower), image_);
}

}  // namespace rt::gui
