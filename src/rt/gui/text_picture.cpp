#include "rt/gui/text_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "rt/core/codepage.h"
#include "rt/os/paths.h"

namespace rt::gui {

namespace {

void ensureApplication() {
  if (QCoreApplication::instance()) return;
  // A tool needs no display for drawing into a picture.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "qira";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

// The largest point size, up to `largest`, at which the text fits the width.
QFont fitted(const QString& text, int width, int largest, bool bold) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setBold(bold);
  for (int size = largest; size > 6; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
  }
  return font;
}

}  // namespace

bool writeTextPicture(std::string_view path, const std::vector<std::string>& lines, Size size) {
  ensureApplication();
  QImage image(size.width, size.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(60, 60, 60));
    const int margin = size.width / 10;
    const int band = lines.empty() ? size.height : size.height / static_cast<int>(lines.size() + 2);
    int top = band;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const QString text = QString::fromStdString(cp850ToUtf8(lines[n]));
      const int largest = n == 0 ? band * 2 / 3 : band / 3;
      painter.setFont(fitted(text, size.width - 2 * margin, largest, n == 0));
      painter.drawText(QRect(margin, top, size.width - 2 * margin, band), Qt::AlignCenter, text);
      top += band;
    }
  }
  return image.save(QString::fromStdString(os::hostPath(path).string()), "BMP");
}

}  // namespace rt::gui
