/*
 * Turns a Qt page layout into the printers' paper size, taking full sheet and margins in
 * millimetres, whatever unit the layout itself is in.
 */
#include "rt/printer/internal/qt_paper.h"

#include <QMarginsF>
#include <QRectF>

namespace rt::printer {

PaperSize paperOf(const QPageLayout& layout) {
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  return paperFromMillimetres(paper.width(), paper.height(), margins.left(), margins.top(), margins.right(),
                              margins.bottom());
}

}  // namespace rt::printer
