#include "rt/gui/text_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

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

// The lines centred one under the other between the band's edges, the first
// `first` times as high as the others; a rule under (or over) them. The
// lines after a larger first one are of one size, the largest all fit in.
void drawBand(QPainter& painter, const std::vector<std::string>& lines, Band band, int width, double first,
              bool ruleUnder) {
  if (lines.empty()) return;
  const int margin = width / 10;
  const int rule = std::max(1, (band.bottom - band.top) / 60);
  const int gap = rule * 4;
  const int textTop = ruleUnder ? band.top : band.top + gap;
  const int textBottom = ruleUnder ? band.bottom - gap : band.bottom;
  const double shares = first + static_cast<double>(lines.size() - 1);
  const double unit = (textBottom - textTop) / shares;
  const bool larger = first > 1;
  std::vector<QString> texts;
  std::vector<QFont> fonts;
  int common = static_cast<int>(unit);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    texts.push_back(QString::fromStdString(cp850ToUtf8(lines[n])));
    const bool leading = n == 0 && larger;
    // Letters take about three quarters of a line's height.
    fonts.push_back(
        fitted(texts[n], width - 2 * margin, static_cast<int>((leading ? unit * first : unit) * 0.75), leading));
    if (!leading) common = std::min(common, fonts[n].pixelSize());
  }
  double top = textTop;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const bool leading = n == 0 && larger;
    const double height = leading ? unit * first : unit;
    if (!leading) fonts[n].setPixelSize(common);
    painter.setFont(fonts[n]);
    painter.drawText(QRectF(margin, top, width - 2 * margin, height), Qt::AlignCenter, texts[n]);
    top += height;
  }
  const int ruleAt = ruleUnder ? band.bottom - rule : band.top;
  painter.fillRect(QRect(margin, ruleAt, width - 2 * margin, rule), painter.pen().color());
}

// A white picture with what `draw` paints on it in dark grey.
template <class Draw>
QImage painted(Size size, Draw draw) {
  ensureApplication();
  QImage image(size.width, size.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QColor(60, 60, 60));
  draw(painter);
  painter.end();
  return image;
}

}  // namespace

bool writePagePicture(std::string_view path, const std::vector<std::string>& head, Band headBand,
                      const std::vector<std::string>& foot, Band footBand, Size size) {
  const QImage image = painted(size, [&](QPainter& painter) {
    drawBand(painter, head, headBand, size.width, 2, true);
    drawBand(painter, foot, footBand, size.width, 1, false);
  });
  // In shades of grey a page is a third of its colours' size.
  QList<QRgb> greys;
  for (int n = 0; n < 256; ++n) greys.push_back(qRgb(n, n, n));
  const QImage grey = image.convertToFormat(QImage::Format_Indexed8, greys);
  return grey.save(QString::fromStdString(os::hostPath(path).string()));
}

bool writeTextPicture(std::string_view path, const std::vector<std::string>& lines, Size size) {
  const QImage image = painted(size, [&](QPainter& painter) {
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
  });
  return image.save(QString::fromStdString(os::hostPath(path).string()), "BMP");
}

}  // namespace rt::gui
