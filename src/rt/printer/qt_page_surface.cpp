/*
 * Prints pages on a system printer through a Qt painter that is active from begin to end or
 * abandon. Texts at their natural width are gathered into a row of glyphs and drawn in one go;
 * anything else first flushes that row, so the drawing order is the order of the calls. After
 * drawing, the printer's state is checked, and an error is thrown with the printer's name as its
 * target.
 */
#include "rt/printer/qt_page_surface.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

#include "rt/core/error.h"
#include "rt/os/memory.h"
#include "rt/printer/internal/font_measures.h"
#include "rt/printer/internal/glyph_table.h"
#include "rt/printer/internal/qt_paper.h"

namespace rt::printer {

namespace {

[[noreturn]] void fail(const char* operation, std::string_view description, const std::string& target) {
  throw Error(Error::Kind::Printer, operation, std::string(description), target);
}

// A system printer through Qt's painter; the texts of one row and font go
// to it as one run of glyphs.
class PrinterSurface : public MeasuredSurface {
 public:
  PrinterSurface(const QPrinterInfo& info, Orientation orientation)
      : MeasuredSurface(printer_), target_(info.printerName().toStdString()), printer_(info, QPrinter::HighResolution) {
    rt::os::keepLargeBlocks();
    printer_.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }

  // A surface destroyed in mid-job drops the job instead of printing half of it.
  ~PrinterSurface() override { abandon(); }

  // The page keeps its layout for the whole job.
  PaperSize paperSize() const override {
    // Worked out on the first call and kept, since each text and picture needs it for its
    // position.
    if (!paper_) paper_ = paperOf(printer_.pageLayout());
    return *paper_;
  }

  void begin() override {
    // Nothing of a dropped document goes into the next one.
    row_ = GlyphRow();
    if (!painter_.begin(&printer_)) fail("Druckbeginn", "Drucker kann nicht beginnen", target_);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  }

  void newPage() override {
    // The gathered row still belongs to the old page and must be drawn before the feed.
    drawRow();
    if (!printer_.newPage()) fail("Seitenwechsel", "Drucker nimmt keine neue Seite an", target_);
    check();
  }

  void end() override {
    drawRow();
    // The painter is ended before the state is looked at, so an error that shows only on closing
    // the job is caught too.
    bool ended = painter_.end();
    if (!ended || printer_.printerState() == QPrinter::Error) fail("Druckende", "Druckauftrag fehlgeschlagen", target_);
  }

  void abandon() noexcept override {
    // Makes the call harmless after end() or before begin(), as the destructor makes it in every
    // case.
    if (!painter_.isActive()) return;
    // The abort comes while the job is still open; ending the painter first would complete it and
    // send it to print.
    printer_.abort();
    painter_.end();
  }

  double drawText(const Font& font, PagePoint at, std::string_view text, double pitch) override {
    const Measured& kept = measures_.measured(font);
    const DevicePoint point = toDevice(paperSize(), printer_.logicalDpiY(), at);
    const Setting set = measures_.setting(kept, text, pitch);
    // Only text that needs no narrowing and is marked as spelled can join a glyph run; the rest is
    // left to Qt's own text drawing.
    if (set.narrowing == 1 && set.spelled) {
      // A row that cannot take this font or baseline is drawn first, and the text then starts a
      // new one.
      if (!row_.takes(kept.glyphs, point.y)) drawRow();
      row_.add(kept.glyphs, QPointF(point.x, point.y), text);
      return set.width;
    }
    drawRow();
    if (&kept != painterFont_) {
      painter_.setFont(kept.font);
      painterFont_ = &kept;
    }
    const QString qtText = toQt(text);
    if (set.narrowing == 1) {
      painter_.drawText(QPointF(point.x, point.y), qtText);
    } else {
      painter_.save();
      // The origin moves to the text's position before scaling, so the narrowing shrinks the
      // glyphs but not the distance from the page's left edge. With a factor of 0.8, a text
      // starting at x 500 still starts there and takes up 80 percent of its width.
      painter_.translate(point.x, point.y);
      painter_.scale(set.narrowing, 1);
      painter_.drawText(QPointF(0, 0), qtText);
      painter_.restore();
    }
    check();
    return set.width;
  }

  void drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown) override {
    QImage picture(QString::fromStdString(file.string()));
    // The file is read before anything is drawn, so an unreadable picture leaves the page and the
    // gathered row as they were.
    if (picture.isNull()) throw Error(Error::Kind::File, "Bild", "Bilddatei kann nicht gelesen werden", file.string());
    drawRow();
    double dpi = printer_.logicalDpiY();
    // y1 is the upper edge and y0 the lower one, so the top left corner pairs x0 with y1.
    DevicePoint topLeft = toDevice(paperSize(), dpi, {rect.x0, rect.y1});
    DevicePoint bottomRight = toDevice(paperSize(), dpi, {rect.x1, rect.y0});
    const DevicePoint shownTopLeft = toDevice(paperSize(), dpi, {shown.x0, shown.y1});
    const DevicePoint shownBottomRight = toDevice(paperSize(), dpi, {shown.x1, shown.y0});
    painter_.save();
    // The picture is scaled to the whole of rect, and the clip lets only the part inside shown
    // reach the page. The restore below lifts the clip again for later drawing.
    painter_.setClipRect(
        QRectF(QPointF(shownTopLeft.x, shownTopLeft.y), QPointF(shownBottomRight.x, shownBottomRight.y)));
    painter_.drawImage(QRectF(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y)), picture);
    painter_.restore();
    check();
  }

 private:
  // The texts gathered on the current row go on the page, so that whatever
  // comes next is drawn after them, as it was asked for.
  void drawRow() {
    if (row_.empty()) return;
    // Read before take(), because the order in which the arguments of one call are evaluated is
    // not fixed.
    const double baseline = row_.baseline();
    painter_.drawGlyphRun(QPointF(0, baseline), row_.take());
    check();
  }

  // An aborted job counts as a failure too, for instance one cancelled while pages are still being
  // drawn.
  void check() const {
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
      fail("Drucken", "Drucker meldet einen Fehler", target_);
  }

  std::string target_;
  mutable QPrinter printer_;
  // Declared after the printer and so destroyed before it: a painter must not outlive the device
  // it paints on.
  QPainter painter_;
  mutable std::optional<PaperSize> paper_;
  const Measured* painterFont_ = nullptr;
  GlyphRow row_;
};

}  // namespace

// An empty name selects the system's default printer. The result is null when there is no such
// printer, so the caller has to check it before use.
std::unique_ptr<PageSurface> openSystemPrinter(std::string_view printerName, Orientation orientation) {
  QPrinterInfo info = printerName.empty() ? QPrinterInfo::defaultPrinter()
                                          : QPrinterInfo::printerInfo(QString::fromStdString(std::string(printerName)));
  if (info.isNull()) return nullptr;
  return std::make_unique<PrinterSurface>(info, orientation);
}

}  // namespace rt::printer
